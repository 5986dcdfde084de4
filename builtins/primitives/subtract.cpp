// Subtraction of numbers and reals, the slicing of raw values and texts, and text pairs.
#include "builtins/primitives/subtract.h"

#include "builtins/primitives/frame.h"
#include "numbers/arith.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// True when the bracket depth never falls below zero and ends at zero.
bool brackets_balance(const std::string& bytes) {
    int64_t depth = 0;
    for (char c : bytes) {
        if (c == '[') ++depth;
        if (c == ']' && --depth < 0) return false;
    }
    return depth == 0;
}

// Drops n bytes from the front (n > 0) or -n bytes from the back (n <= 0).
TermRef slice(const TermRef& value, int64_t n, bool raw) {
    std::string bytes = frame_value_bytes(value);
    // The size of the most negative count is 2^63, so it is taken unsigned.
    uint64_t m = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    uint64_t len = bytes.size();
    if (m > len) return frame_fail();
    if (n > 0)
        bytes.erase(0, m);
    else
        bytes.resize(len - m);
    if (raw) return make_raw_atom(std::move(bytes));
    if (!brackets_balance(bytes)) return frame_fail();
    return term_from_bracket_text(std::move(bytes));
}

TermRef dash(const TermRef& a, const TermRef& b) {
    char ka = frame_kind(a), kb = frame_kind(b);
    if (ka == 'w' || kb == 'w') return frame_fail();
    if ((ka == 'a' || ka == 'u') && kb == 'i') {
        int64_t n;
        if (!frame_integer_argument(b, &n)) return frame_fail();
        return slice(a, n, ka == 'a');
    }
    if (ka == kb) {
        switch (ka) {
            case 'e': return term_from_double(frame_real_value(a) - frame_real_value(b));
            case 'u': return term_new_pair(a, b);
            case 'a': return frame_fail();
            default: break;
        }
    } else if (ka == 'a' || ka == 'u' || kb == 'a' || kb == 'u') {
        return frame_fail();
    }
    // Only numbers and reals are left; a number that cannot be read has no difference.
    if ((ka != 'e' && !frame_number_is_well_formed(a)) ||
        (kb != 'e' && !frame_number_is_well_formed(b)))
        return frame_fail();
    if (ka == kb) return ka == 'i' ? number_sub(a, b) : exact_number_sub(a, b);
    if (ka == 'e' || kb == 'e') return term_from_double(operand_to_real(a) - operand_to_real(b));
    if (ka == 'i') return exact_number_sub(integer_to_exact_number(a), b);
    return exact_number_sub(a, integer_to_exact_number(b));
}

}  // namespace

TermRef builtin_dash(TermRef application) {
    int64_t x, y;
    if (frame_small_integers(application, &x, &y))
        return frame_answer([&] { return term_from_int(x - y); });
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_answer([&] { return dash(a, b); });
}

namespace {

// clang-format off
const BuiltinRow kSubtractRows[] = {
    {"dash", 2, builtin_dash},
};
// clang-format on

}  // namespace

BuiltinRows subtract_rows() {
    return kSubtractRows;
}
