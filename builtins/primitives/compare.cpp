// Comparison of values by kind and value, the term order, and cell identity.
#include "builtins/primitives/compare.h"

#include "builtins/primitives/frame.h"
#include "numbers/arith.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/number_code.h"
#include "term/raw.h"
#include "term/tables.h"
#include "term/text_value.h"

namespace {

// The outcome of comparing two values: 'Z' when one cannot be compared, else 'K' or 'H'.
TermRef outcome_atom(char outcome) {
    if (outcome == 'Z') return frame_fail();
    return frame_truth(outcome == 'K');
}

char truth(bool value) {
    return value ? 'K' : 'H';
}

// A number that cannot be read cannot be ordered or told apart.
bool numbers_readable(const TermRef& a, const TermRef& b, char kind) {
    if (kind != 'i' && kind != 'o') return true;
    return frame_number_is_well_formed(a) && frame_number_is_well_formed(b);
}

// less (before true) or gteq (before false).
char order(const TermRef& a, const TermRef& b, bool before) {
    char ka = frame_kind(a), kb = frame_kind(b);
    if (ka == 'w' || kb == 'w') return 'Z';
    if (ka != kb) return truth(before ? ka < kb : ka > kb);
    if (!numbers_readable(a, b, ka)) return 'Z';
    switch (ka) {
        case 'a': return truth(raw_less(a, b) == before);
        case 'i': return truth(before ? number_less(a, b) : number_greater_equal(a, b));
        case 'o': return truth(exact_number_compare(a, b) == before);
        case 'u': return truth(bracket_text_less(a, b) == before);
        default: {
            // Both comparisons are false when either double is a NaN.
            double x = frame_real_value(a), y = frame_real_value(b);
            return truth(before ? x < y : x >= y);
        }
    }
}

// The text by which integers are told apart: an atom's own text, a list's canonical text.
std::string integer_text(const TermRef& v) {
    return term_is_pair(v) ? number_to_text(v) : term_atom_text(v);
}

// same: 'K' when equal, 'H' when not, 'Z' when either is of kind 'w'.
char sameness(const TermRef& a, const TermRef& b) {
    if (a.get() == b.get()) return 'K';
    char ka = frame_kind(a), kb = frame_kind(b);
    if (ka == 'w' || kb == 'w') return 'Z';
    if (ka != kb) return 'H';
    switch (ka) {
        case 'a': return truth(raw_payload(a) == raw_payload(b));
        case 'i':
            if (term_is_pair(a) || term_is_pair(b))
                if (!numbers_readable(a, b, ka)) return 'Z';
            return truth(integer_text(a) == integer_text(b));
        case 'o':
            if (!numbers_readable(a, b, ka)) return 'Z';
            return truth(number_to_text(a) == number_to_text(b));
        case 'u': return truth(bracket_inner_text(a) == bracket_inner_text(b));
        default: return truth(frame_real_value(a) == frame_real_value(b));
    }
}

TermRef compare_two(TermRef application, char (*compare)(const TermRef&, const TermRef&)) {
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_answer([&] { return outcome_atom(compare(a, b)); });
}

char less(const TermRef& a, const TermRef& b) {
    return order(a, b, true);
}
char gteq(const TermRef& a, const TermRef& b) {
    return order(a, b, false);
}

char difference(const TermRef& a, const TermRef& b) {
    char s = sameness(a, b);
    return s == 'Z' ? 'Z' : truth(s == 'H');
}

}  // namespace

// Two short integer atoms are compared in machine words; their texts are equal exactly when
// their values are.
TermRef builtin_less(TermRef application) {
    int64_t x, y;
    if (frame_small_integers(application, &x, &y))
        return frame_answer([&] { return frame_truth(x < y); });
    return compare_two(std::move(application), less);
}
TermRef builtin_gteq(TermRef application) {
    int64_t x, y;
    if (frame_small_integers(application, &x, &y))
        return frame_answer([&] { return frame_truth(x >= y); });
    return compare_two(std::move(application), gteq);
}
TermRef builtin_same(TermRef application) {
    int64_t x, y;
    if (frame_small_integers(application, &x, &y))
        return frame_answer([&] { return frame_truth(x == y); });
    return compare_two(std::move(application), sameness);
}
TermRef builtin_diff(TermRef application) {
    int64_t x, y;
    if (frame_small_integers(application, &x, &y))
        return frame_answer([&] { return frame_truth(x != y); });
    return compare_two(std::move(application), difference);
}

TermRef builtin_cmpr(TermRef application) {
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return term_from_int(term_compare(a, b));
}

TermRef builtin_raws(TermRef application) {
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_truth(a.get() == b.get());
}

namespace {

// clang-format off
const BuiltinRow kCompareRows[] = {
    {"cmpr", 2, builtin_cmpr},
    {"diff", 2, builtin_diff},
    {"gteq", 2, builtin_gteq},
    {"less", 2, builtin_less},
    {"raws", 2, builtin_raws},
    {"same", 2, builtin_same},
};
// clang-format on

}  // namespace

BuiltinRows compare_rows() {
    return kCompareRows;
}
