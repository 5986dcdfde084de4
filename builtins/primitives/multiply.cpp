// Multiplication of numbers and reals, and the repetition of raw values and texts.
#include "builtins/primitives/multiply.h"

#include "builtins/primitives/frame.h"
#include "numbers/arith.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// The bytes of value repeated n times, by doubling: about two joins per bit of n.
TermRef repeat(const TermRef& value, const TermRef& count, bool raw) {
    int64_t n;
    if (!frame_integer_argument(count, &n) || n < 0) return frame_fail();
    std::string s = frame_value_bytes(value);
    std::string r;
    if (n > 0 && !s.empty()) {
        // The length times the count is checked before anything is allocated.
        uint64_t len = s.size();
        if (!frame_product_fits(len, uint64_t(n))) return frame_fail();
        r.reserve(len * uint64_t(n));
        r = s;
        int top = 63 - __builtin_clzll(uint64_t(n));
        for (int i = top - 1; i >= 0; --i) {
            r.append(r);
            if ((uint64_t(n) >> i) & 1) r.append(s);
        }
    }
    return raw ? make_raw_atom(std::move(r)) : term_from_bracket_text(std::move(r));
}

// The product of two exact numbers, refused before anything is allocated when its working
// memory would not fit.
TermRef exact_product(const TermRef& a, const TermRef& b) {
    if (!frame_size_fits(exact_number_mul_bytes(a, b))) return frame_fail();
    return exact_number_mul(a, b);
}

TermRef mult(const TermRef& a, const TermRef& b) {
    char ka = frame_kind(a), kb = frame_kind(b);
    if (ka == 'w' || kb == 'w') return frame_fail();
    if (ka == 'i' && (kb == 'a' || kb == 'u')) return repeat(b, a, kb == 'a');
    if (kb == 'i' && (ka == 'a' || ka == 'u')) return repeat(a, b, ka == 'a');
    if (ka == 'a' || ka == 'u' || kb == 'a' || kb == 'u') return frame_fail();
    // Only numbers and reals are left; a number that cannot be read has no product.
    if ((ka != 'e' && !frame_number_is_well_formed(a)) ||
        (kb != 'e' && !frame_number_is_well_formed(b)))
        return frame_fail();
    if (ka == kb) {
        switch (ka) {
            case 'e': return term_from_double(frame_real_value(a) * frame_real_value(b));
            case 'i':
                if (!frame_size_fits(number_mul_bytes(a, b))) return frame_fail();
                return number_mul(a, b);
            default: return exact_product(a, b);
        }
    }
    if (ka == 'e' || kb == 'e') return term_from_double(operand_to_real(a) * operand_to_real(b));
    if (ka == 'i') return exact_product(integer_to_exact_number(a), b);
    return exact_product(a, integer_to_exact_number(b));
}

}  // namespace

TermRef builtin_mult(TermRef application) {
    int64_t x, y, p;
    // A product beyond 64 bits is left to the general path, which writes it in limbs.
    if (frame_small_integers(application, &x, &y) && !__builtin_mul_overflow(x, y, &p))
        return frame_answer([&] { return term_from_int(p); });
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_answer([&] {
        // A long integer by a short one: the product's own reading of the long one is its
        // only check.
        TermRef product;
        if (number_mul_long_by_small(a, b, &product)) return product;
        return mult(a, b);
    });
}

namespace {

// clang-format off
const BuiltinRow kMultiplyRows[] = {
    {"mult", 2, builtin_mult},
};
// clang-format on

}  // namespace

BuiltinRows multiply_rows() {
    return kMultiplyRows;
}
