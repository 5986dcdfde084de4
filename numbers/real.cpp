// Real atoms: IEEE doubles as atoms, their texts, and their exact values.
#include "numbers/real.h"

#include <cstdio>
#include <cstring>

#include "numbers/bitnum.h"
#include "numbers/bits.h"
#include "term/fail.h"

namespace {

uint64_t bits_of(double d) {
    uint64_t w;
    std::memcpy(&w, &d, sizeof w);
    return w;
}

double double_of(uint64_t w) {
    double d;
    std::memcpy(&d, &w, sizeof d);
    return d;
}

// Field 0 marks zeros and subnormals, and 2047 marks infinities and NaNs.
uint64_t exponent_field(uint64_t w) {
    return (w >> 52) & 0x7ff;
}

// The double held in bytes 1 to 8 of a real atom's text, least significant byte first.
double double_of_atom(const TermRef& t) {
    std::string text = term_atom_text(t);
    uint64_t w = 0;
    // The real test checks just the first byte, so a text may be shorter than 9 bytes; the bytes
    // it lacks then read as zero.
    for (size_t i = 0; i < 8 && i + 1 < text.size(); ++i)
        w |= uint64_t(static_cast<unsigned char>(text[i + 1])) << (8 * i);
    return double_of(w);
}

// Position of the digit of 2^e in a BitNumber.
int64_t digit_position(int64_t e) {
    // Position 0 is the sign. Digits of 2^0 and up take the odd positions and fractions the even
    // ones: 2^0, 2^-1, 2^1 and 2^-2 lie at 1, 2, 3 and 4.
    return e >= 0 ? 2 * e + 1 : -2 * e;
}

}  // namespace

TermRef term_from_double(double d) {
    uint64_t w = bits_of(d);
    std::string text(9, ' ');
    // Shifting, rather than copying memory, fixes the byte order whatever the host's own is. Byte
    // 0 keeps the blank that marks a real.
    for (size_t i = 0; i < 8; ++i) text[i + 1] = char((w >> (8 * i)) & 0xff);
    return termref_from_string(std::move(text));
}

TermRef real_atom_from_double(double d) {
    return term_from_double(d);
}

void term_assert_real(TermRef t) {
    VOR_ASSERT(!term_is_pair(t) && term_first_char(t) == ' ');
}

std::string real_to_text(TermRef t) {
    term_assert_real(t);
    // 99 bytes hold every "%e" text of a double.
    char buf[99];
    std::snprintf(buf, sizeof buf, "%e", double_of_atom(t));
    return buf;
}

TermRef real_to_bracket_text(TermRef t) {
    return termref_from_string("[" + real_to_text(std::move(t)) + "]");
}

TermRef real_to_exact_number(TermRef t) {
    term_assert_real(t);
    uint64_t w = bits_of(double_of_atom(t));
    uint64_t field = exponent_field(w);
    // Both zeros must leave here: their mantissa is 0, for which __builtin_clzll below is
    // undefined.
    if (w == 0 || w == (uint64_t{1} << 63) || field == 2047) return termref_from_text("00");
    uint64_t mantissa = w & ((uint64_t{1} << 52) - 1);
    int64_t e;
    if (field != 0)
        e = int64_t(field) - 1023;
    else
        e = int64_t(63 - __builtin_clzll(mantissa)) - 1074;
    // Bit 0 is the sign, set for non-negative; a negative value starts empty and its bit 0 stays
    // clear.
    std::string s = (w >> 63) ? std::string() : std::string(1, '\x01');
    // This is the implied one of a normal double, or the highest mantissa bit of a subnormal. For
    // 2.5, e is 1 and sets position 3; mantissa bit 50 then stands for 2^-1 and sets position 2.
    bits_put(digit_position(e), true, s);
    if (field != 0) {
        for (int64_t j = 51; j >= 0; --j)
            if ((mantissa >> j) & 1) bits_put(digit_position(e - 52 + j), true, s);
    } else {
        // The digit at e is already written, so the walk starts one below it.
        for (int64_t x = e - 1; x >= -1074; --x)
            if ((mantissa >> (x + 1074)) & 1) bits_put(digit_position(x), true, s);
    }
    return bitnum_to_term(std::move(s));
}

bool double_mantissa_bit(int64_t i, double d) {
    VOR_ASSERT(i >= 0 && i <= 51);
    return (bits_of(d) >> i) & 1;
}

bool double_is_finite_not_minus_zero(double d) {
    uint64_t w = bits_of(d);
    // Minus zero is tested by its bits because -0.0 == 0.0 holds for doubles.
    return w != (uint64_t{1} << 63) && exponent_field(w) != 2047;
}

double double_with_exponent(int64_t x, double d) {
    VOR_ASSERT(x >= 0 && x <= 2047);
    uint64_t w = bits_of(d);
    // Only bits 52 to 62 change, so the sign and mantissa of d survive.
    for (int64_t i = 0; i < 11; ++i) w = u64_with_bit(52 + i, (x >> i) & 1, w);
    return double_of(w);
}

bool double_is_nonzero(double d) {
    // The shift pushes the sign out, so both zeros become 0.
    return (bits_of(d) << 1) != 0;
}
