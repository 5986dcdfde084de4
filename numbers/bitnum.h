// Exact signed dyadic fractions (BitNumbers) and their arithmetic.
//
// A BitNumber is a bit string holding a sign and binary digits, interleaved so that the string
// can grow at both ends of the number at once:
//   bit 0         the sign: 1 for a non-negative number, 0 for a negative one;
//   bit 2e + 1    the digit of 2^e for e >= 0 (bits 1, 3, 5, ...: 2^0, 2^1, 2^2, ...);
//   bit -2e       the digit of 2^e for e < 0  (bits 2, 4, 6, ...: 2^-1, 2^-2, 2^-3, ...).
// The value is the sum of 2^e over the set digits, negated when the sign bit is clear. Zero is
// the sign bit set and no digit; \x01 is its shortest form. A non-negative BitNumber is also
// called a magnitude. The BitNumber of an exact number term is its code shifted right by one.
//
// Every signed sum appends the line "jjaa" + sign of a + sign of b + "\n" to "/tmp/both.bug".
// Arguments are taken by value; results are new strings.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bignum.h"
#include "term/term.h"

// --- The word form ---

// A BitNumber taken apart: the value M / 2^F, negated when sign is false. F is the position of
// the lowest fraction digit (0 for a whole number); M keeps every digit, on words.
struct BitnumParts {
    bool sign = true;
    BinaryWords m;
    uint64_t f = 0;
};

// The parts of the exact number whose code (2S, see number_code.h) is held in words.
BitnumParts bitnum_parts_of_code(const BinaryWords& code);
// The code 2S, in words, of the exact number made of those parts; M zero gives 2, the exact zero,
// whatever the sign and F.
BinaryWords bitnum_parts_to_code(const BitnumParts& x);

// --- Digits and signs ---

// The sign bit: true for non-negative.
bool bitnum_sign(std::string s);
// The digit of 2^e; false beyond the string.
bool bitnum_digit(int64_t e, const std::string& s);
// True when the sign bit is set and no digit is.
bool bitnum_is_zero(std::string s);
// Ends the process unless the sign bit is set.
void bitnum_assert_nonnegative(std::string s);
// True when no digit is set; s must be non-negative.
bool bitnum_magnitude_is_zero(std::string s);
// The exponent of the highest set digit; s must be non-negative with some digit set.
int64_t bitnum_top_exponent(std::string s);
// -s; zero gives \x01.
std::string bitnum_negate(std::string s);
// s with its sign bit set to sign; zero gives \x01.
std::string bitnum_with_sign(bool sign, std::string s);
// The magnitude of s times 2^k, non-negative.
std::string bitnum_shift(std::string s, int64_t k);

// --- Magnitudes (non-negative operands) ---

std::string bitnum_magnitude_add(std::string a, std::string b);
// x - y; y > x ends the process.
std::string bitnum_magnitude_sub(std::string x, std::string y);
std::string bitnum_magnitude_mul(std::string a, std::string b);
// a < b by magnitude; the sign bits are not looked at.
bool bitnum_magnitude_less(std::string a, std::string b);
// a <= b by magnitude; the sign bits are not looked at.
bool bitnum_magnitude_less_equal(std::string a, std::string b);
// r = a - q * b for the largest integer q with r >= 0, b not zero; with equal false, \x01 when r
// is zero and b - r otherwise.
std::string bitnum_magnitude_mod(bool equal, std::string a, std::string b);

// --- Signed operations ---

// a + b; appends its trace line first.
std::string bitnum_add(std::string a, std::string b);
// a * b; zero gives \x01.
std::string bitnum_mul(std::string a, std::string b);
// The remainder of a by b, never negative and below |b|; the one-byte string "Z" when b is zero.
std::string bitnum_mod(std::string a, std::string b);
// The number atom of code 2S; s must have some bit set (\x01 gives "00").
TermRef bitnum_to_term(std::string s);
