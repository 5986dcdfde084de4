// Addition of numbers and reals, and the joining of raw values and texts.
#include "builtins/primitives/add.h"

#include "builtins/primitives/frame.h"
#include "numbers/arith.h"
#include "numbers/bitnum.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// The exact sum, through the signed sum of the two BitNumbers (which writes the trace line).
TermRef exact_sum(TermRef a, TermRef b) {
    std::string sa = exact_number_to_bitnum(std::move(a));
    std::string sb = exact_number_to_bitnum(std::move(b));
    return bitnum_to_term(bitnum_add(std::move(sa), std::move(sb)));
}

// A number that cannot be read gives no byte string and no sum.
bool usable(const TermRef& v, char kind) {
    return (kind != 'i' && kind != 'o') || frame_number_is_well_formed(v);
}

// The byte strings of a and b, one after the other, as one new raw value or text atom; a join
// too large to allocate is answered "Z" by the frame.
TermRef join(const TermRef& a, const TermRef& b, bool raw) {
    std::string bytes = frame_value_bytes(a);
    std::string tail = frame_value_bytes(b);
    if (!frame_size_fits(uint64_t(bytes.size()) + tail.size())) return frame_fail();
    bytes += tail;
    return raw ? make_raw_atom(std::move(bytes)) : term_from_bracket_text(std::move(bytes));
}

TermRef plus(const TermRef& a, const TermRef& b) {
    char ka = frame_kind(a), kb = frame_kind(b);
    if (ka == 'w' || kb == 'w') return frame_fail();
    if (!usable(a, ka) || !usable(b, kb)) return frame_fail();
    if (ka == kb) {
        switch (ka) {
            case 'a': return join(a, b, true);
            case 'u': return join(a, b, false);
            case 'e': return term_from_double(frame_real_value(a) + frame_real_value(b));
            case 'i': return number_add(a, b);
            default: return exact_sum(a, b);
        }
    }
    if (ka == 'a' || kb == 'a') return join(a, b, true);
    if (ka == 'u' || kb == 'u') return join(a, b, false);
    if (ka == 'e' || kb == 'e') return term_from_double(operand_to_real(a) + operand_to_real(b));
    if (ka == 'i') return exact_sum(integer_to_exact_number(a), b);
    return exact_sum(a, integer_to_exact_number(b));
}

}  // namespace

TermRef builtin_plus(TermRef application) {
    int64_t x, y;
    if (frame_small_integers(application, &x, &y))
        return frame_answer([&] { return term_from_int(x + y); });
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_answer([&] { return plus(a, b); });
}

namespace {

// clang-format off
const BuiltinRow kAddRows[] = {
    {"plus", 2, builtin_plus},
};
// clang-format on

}  // namespace

BuiltinRows add_rows() {
    return kAddRows;
}
