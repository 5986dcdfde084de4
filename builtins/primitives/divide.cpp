// Division and remainder of numbers and reals.
#include "builtins/primitives/divide.h"

#include <cmath>

#include "builtins/primitives/frame.h"
#include "numbers/arith.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/real.h"

namespace {

// True when neither operand is of kind 'w', a raw value or a text, and each number is readable.
bool numeric_operands(const TermRef& a, char ka, const TermRef& b, char kb) {
    for (char k : {ka, kb})
        if (k != 'e' && k != 'i' && k != 'o') return false;
    return (ka == 'e' || frame_number_is_well_formed(a)) &&
           (kb == 'e' || frame_number_is_well_formed(b));
}

TermRef over(const TermRef& a, const TermRef& b) {
    char ka = frame_kind(a), kb = frame_kind(b);
    if (!numeric_operands(a, ka, b, kb)) return frame_fail();
    if (ka == kb) {
        switch (ka) {
            case 'e': return term_from_double(frame_real_value(a) / frame_real_value(b));
            case 'i':
                if (!frame_size_fits(number_div_bytes(a, b))) return frame_fail();
                return number_div(a, b);
            default: return frame_fail();
        }
    }
    // Every mixed pair, an integer beside an exact number included, is divided as doubles.
    return term_from_double(operand_to_real(a) / operand_to_real(b));
}

TermRef cent(const TermRef& a, const TermRef& b) {
    char ka = frame_kind(a), kb = frame_kind(b);
    if (!numeric_operands(a, ka, b, kb)) return frame_fail();
    if (ka == kb) {
        switch (ka) {
            case 'e': return term_from_double(std::fmod(frame_real_value(a), frame_real_value(b)));
            case 'i':
                if (!frame_size_fits(number_div_bytes(a, b))) return frame_fail();
                return number_mod(a, b);
            default: return exact_number_mod(a, b);
        }
    }
    if (ka == 'e' || kb == 'e')
        return term_from_double(std::fmod(operand_to_real(a), operand_to_real(b)));
    if (ka == 'i') return exact_number_mod(integer_to_exact_number(a), b);
    return exact_number_mod(a, integer_to_exact_number(b));
}

}  // namespace

TermRef builtin_over(TermRef application) {
    int64_t x, y;
    // A zero divisor is left to the general path, which answers it.
    if (frame_small_integers(application, &x, &y) && y != 0) {
        // The quotient rounded down: a truncated quotient of unlike signs with a remainder is
        // one too large.
        int64_t q = x / y;
        if (x % y != 0 && (x < 0) != (y < 0)) --q;
        return frame_answer([&] { return term_from_int(q); });
    }
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_answer([&] { return over(a, b); });
}

TermRef builtin_cent(TermRef application) {
    int64_t x, y;
    if (frame_small_integers(application, &x, &y) && y != 0) {
        // |x| mod |y|, taken from |y| when the signs differ and something is left.
        int64_t m = y < 0 ? -y : y, r = (x < 0 ? -x : x) % m;
        if ((x < 0) != (y < 0) && r != 0) r = m - r;
        return frame_answer([&] { return term_from_int(r); });
    }
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_answer([&] { return cent(a, b); });
}

namespace {

// clang-format off
const BuiltinRow kDivideRows[] = {
    {"cent", 2, builtin_cent},
    {"over", 2, builtin_over},
};
// clang-format on

}  // namespace

BuiltinRows divide_rows() {
    return kDivideRows;
}
