// Powers of numbers and reals, and negation.
#include "builtins/primitives/power.h"

#include <cmath>
#include <cstring>

#include "builtins/primitives/frame.h"
#include "builtins/primitives/text_structure.h"
#include "engine/decode.h"
#include "numbers/arith.h"
#include "numbers/bitnum.h"
#include "numbers/bits.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/number_code.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// 60: an exponent of 61 or more bits (|n| of 2^59 or more) makes no power of "004".
constexpr uint64_t kTwoPowerMaxBits = 60;

// Index of the highest set bit of a bit string; -1 when none is set.
int64_t highest_set_bit(const std::string& bits) {
    for (size_t i = bits.size(); i-- > 0;) {
        unsigned char byte = static_cast<unsigned char>(bits[i]);
        if (byte) return int64_t(i) * 8 + (63 - __builtin_clzll(byte));
    }
    return -1;
}

// Bit i of a bit string, read in place: the exponent's bits are visited once each.
bool bit_at(const std::string& bits, int64_t i) {
    size_t byte = size_t(i / 8);
    return byte < bits.size() && ((static_cast<unsigned char>(bits[byte]) >> (i % 8)) & 1);
}

// The exact number 2^n, made directly as the BitNumber whose only digit is 2^n.
TermRef exact_two_power(int64_t n) {
    // The digit of 2^n lies at bit 2n + 1 for n >= 0 and at bit -2n for n < 0.
    uint64_t magnitude = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    uint64_t bit = n >= 0 ? 2 * magnitude + 1 : 2 * magnitude;
    if (!frame_product_fits(bit / 8 + 1, kNumberTextBytesPerCodeByte)) return frame_fail();
    std::string s(bit / 8 + 1, '\0');
    s[0] = 1;  // the sign bit: non-negative
    s[bit / 8] |= char(1u << (bit % 8));
    return bitnum_to_term(std::move(s));
}

// a^e for an exact base a and a positive integer exponent whose code is e_bits, by one squaring
// per bit of e below its highest and one more product per set bit.
TermRef exact_power(const TermRef& a, const std::string& e_bits) {
    // The exponent's magnitude is bits 2 and up of its code, the terminating bit its highest.
    int64_t top = highest_set_bit(e_bits);
    int64_t h = highest_set_bit(exact_number_to_bitnum(a));
    uint64_t limit = frame_size_limit();
    // Zero, 1 and -1 keep their size. Any other base has its highest BitNumber bit h at 2 or
    // more, and its e-th power reaches at least bit e (h - 1): that many bits must fit.
    if (h >= 2) {
        // 48: an exponent of 2^48 or more reaches beyond bit 2^48 whatever the base.
        if (top - 2 >= 48) return frame_fail();
        uint64_t e = 0;
        for (int64_t i = top; i >= 2; --i) e = (e << 1) | uint64_t(bit_at(e_bits, i));
        if (e > limit * 8 / uint64_t(h - 1)) return frame_fail();
    }
    // Each product's working memory is checked before it is allocated.
    return exact_number_pow(a, binary_words_shift_right(binary_words_from_bytes(e_bits), 2), limit);
}

// An exact base with an integer exponent.
TermRef exact_base_power(const TermRef& a, const TermRef& b) {
    if (!is_bit_list(b) || !frame_number_is_well_formed(b) || !frame_number_is_well_formed(a))
        return frame_fail();
    if (term_atom_text(a) == "004") {
        if (number_bit_count(b) > kTwoPowerMaxBits) return frame_fail();
        return exact_two_power(frame_unchecked_integer(b));
    }
    if (!number_is_nonnegative(b)) return frame_fail();
    if (number_is_zero(b)) return termref_from_text("001");
    return exact_power(a, number_to_bits(b));
}

TermRef powa(const TermRef& a, const TermRef& b) {
    char ka = frame_kind(a), kb = frame_kind(b);
    if (ka == 'w' || kb == 'w') return frame_fail();
    if (ka == 'o' && kb == 'i') return exact_base_power(a, b);
    for (char k : {ka, kb})
        if (k != 'e' && k != 'i' && k != 'o') return frame_fail();
    if ((ka != 'e' && !frame_number_is_well_formed(a)) ||
        (kb != 'e' && !frame_number_is_well_formed(b)))
        return frame_fail();
    if (ka == kb) {
        switch (ka) {
            case 'e': return term_from_double(std::pow(frame_real_value(a), frame_real_value(b)));
            case 'i':
                // The power's size is checked before anything is allocated.
                if (!frame_size_fits(number_pow_bytes(a, b))) return frame_fail();
                return number_pow(a, b);
            default: return frame_fail();
        }
    }
    return term_from_double(std::pow(operand_to_real(a), operand_to_real(b)));
}

TermRef wave(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': {
            std::string payload = raw_payload(x);
            if (payload.empty()) return frame_fail();
            return make_raw_atom(payload.substr(1));
        }
        case 'e': {
            // Flipping the sign bit keeps a NaN's payload and swaps the two zeros.
            std::string text = term_atom_text(x);
            text[8] = char(text[8] ^ 0x80);
            double d;
            std::memcpy(&d, text.data() + 1, sizeof d);
            return term_from_double(d);
        }
        case 'i':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return number_negate(x);
        case 'o':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return bitnum_to_term(bitnum_negate(exact_number_to_bitnum(x)));
        case 'u':
            if (is_empty_bracket_text(x)) return frame_fail();
            return structure_text_last(x);
        default: return frame_fail();
    }
}

}  // namespace

TermRef builtin_powa(TermRef application) {
    TermRef a = frame_argument(application, 1, 2);
    TermRef b = frame_argument(application, 2, 2);
    return frame_answer([&] { return powa(a, b); });
}

TermRef builtin_wave(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return wave(x); });
}

namespace {

// clang-format off
const BuiltinRow kPowerRows[] = {
    {"powa", 2, builtin_powa},
    {"wave", 1, builtin_wave},
};
// clang-format on

}  // namespace

BuiltinRows power_rows() {
    return kPowerRows;
}
