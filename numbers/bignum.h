// Magnitudes of any size held in machine words: the fast core under the digit and bit arithmetic.
//
// The number formats of the language (digit strings, number texts, bit strings and codes) are
// converted into one of two word forms, computed on, and converted back, so that no operation
// works one digit or one bit at a time. Both forms keep no zero word at their top end, so zero is
// the empty vector and equal values are equal vectors.
//
// Products, quotients, powers and the conversions between decimal text and binary words of long
// operands go to the GMP kernels (gmp_kernels.h) above crossover sizes measured on both paths;
// shorter ones stay on the word loops here, which are faster for them. The word loops remain
// reachable as the *_schoolbook functions, the reference the kernels are tested against. The
// callers check sizes against the memory budget before they ask for a long result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/binary_words.h"

// A decimal magnitude: limbs of nine decimal digits, least significant limb first.
using DecimalLimbs = std::vector<uint32_t>;
// 10^9: the largest power of ten whose square fits in 64 bits with room for a carry.
constexpr uint32_t kDecimalLimbBase = 1000000000;

// --- Decimal limbs ---

// Limbs of a digit text written most significant digit first; bytes that are no digit read as 0.
DecimalLimbs decimal_limbs_from_text(const std::string& text);
// Limbs of a digit string written least significant digit first; bytes that are no digit read 0.
DecimalLimbs decimal_limbs_from_digits(const std::string& digits);
// Limbs of a machine integer.
DecimalLimbs decimal_limbs_from_u64(uint64_t v);
// The ordinary decimal text, most significant digit first; "0" for zero.
std::string decimal_limbs_to_text(const DecimalLimbs& a);
// The digit string, least significant first, padded with '0' up to at least min_length digits;
// zero with min_length 0 is the empty string.
std::string decimal_limbs_to_digits(const DecimalLimbs& a, size_t min_length);
// Number of decimal digits of the value; 0 for zero.
size_t decimal_limbs_digit_count(const DecimalLimbs& a);
// -1, 0 or 1 as a is below, equal to or above b.
int decimal_limbs_compare(const DecimalLimbs& a, const DecimalLimbs& b);
DecimalLimbs decimal_limbs_add(const DecimalLimbs& a, const DecimalLimbs& b);
// a - b; requires b <= a.
DecimalLimbs decimal_limbs_sub(const DecimalLimbs& a, const DecimalLimbs& b);
DecimalLimbs decimal_limbs_mul(const DecimalLimbs& a, const DecimalLimbs& b);
DecimalLimbs decimal_limbs_mul_schoolbook(const DecimalLimbs& a, const DecimalLimbs& b);
// Quotient and remainder of a by a non-zero b; either pointer may be null.
void decimal_limbs_divmod(const DecimalLimbs& a, const DecimalLimbs& b, DecimalLimbs* quotient,
                          DecimalLimbs* remainder);
void decimal_limbs_divmod_schoolbook(const DecimalLimbs& a, const DecimalLimbs& b,
                                     DecimalLimbs* quotient, DecimalLimbs* remainder);
// base^exponent.
DecimalLimbs decimal_limbs_pow(const DecimalLimbs& base, uint64_t exponent);
DecimalLimbs decimal_limbs_pow_schoolbook(const DecimalLimbs& base, uint64_t exponent);
// The value modulo 2^64.
uint64_t decimal_limbs_low_u64(const DecimalLimbs& a);

// --- Binary words ---
// BinaryWords and binary_words_trim are in binary_words.h.

// Words of a byte string read as an unsigned integer, bit 0 the lowest bit of byte 0.
BinaryWords binary_words_from_bytes(const std::string& s);
// The byte string of exactly byte_count bytes holding the value; the value must fit.
std::string binary_words_to_bytes(const BinaryWords& w, size_t byte_count);
// The shortest byte string holding the value; the empty string for zero.
std::string binary_words_to_min_bytes(const BinaryWords& w);
// Index of the highest set bit + 1; 0 for zero.
uint64_t binary_words_bit_length(const BinaryWords& w);
bool binary_words_bit(const BinaryWords& w, uint64_t i);
// Index of the lowest set bit; the value must be non-zero.
uint64_t binary_words_lowest_bit(const BinaryWords& w);
BinaryWords binary_words_shift_left(const BinaryWords& w, uint64_t k);
BinaryWords binary_words_shift_right(const BinaryWords& w, uint64_t k);
int binary_words_compare(const BinaryWords& a, const BinaryWords& b);
BinaryWords binary_words_add(const BinaryWords& a, const BinaryWords& b);
// a - b; requires b <= a.
BinaryWords binary_words_sub(const BinaryWords& a, const BinaryWords& b);
BinaryWords binary_words_mul(const BinaryWords& a, const BinaryWords& b);
BinaryWords binary_words_mul_schoolbook(const BinaryWords& a, const BinaryWords& b);
// a mod b for a non-zero b.
BinaryWords binary_words_mod(const BinaryWords& a, const BinaryWords& b);
// The same by binary long division, one bit at a time.
BinaryWords binary_words_mod_schoolbook(const BinaryWords& a, const BinaryWords& b);
// w * m + d, in place.
void binary_words_mul_add_small(BinaryWords& w, uint64_t m, uint64_t d);
// w / d in place for a non-zero d; answers the remainder.
uint64_t binary_words_div_small(BinaryWords& w, uint64_t d);
// The value of a digit text, most significant first; each byte counts as its code minus 48 when
// that is not negative, else as 0, so texts with other bytes still give a defined value.
BinaryWords binary_words_from_decimal_text(const std::string& text);
BinaryWords binary_words_from_decimal_text_schoolbook(const std::string& text);
// The ordinary decimal text of the value; "0" for zero.
std::string binary_words_to_decimal_text(const BinaryWords& w);
std::string binary_words_to_decimal_text_schoolbook(const BinaryWords& w);

// --- Decimal texts ---
// Magnitudes written as ordinary decimal texts: digits only, most significant first, without
// leading zeros ("0" for zero); results are such texts.

// a * b.
std::string decimal_text_mul(const std::string& a, const std::string& b);
// The quotient of a by a non-zero b, rounded down when round_down is set, else rounded up when a
// remainder is left, and the remainder; either pointer may be null.
void decimal_text_divmod(const std::string& a, const std::string& b, bool round_down,
                         std::string* quotient, std::string* remainder);
// base^exponent.
std::string decimal_text_pow(const std::string& base, uint64_t exponent);

// --- Crossovers ---
// Sizes from which the GMP kernels beat the word loops, measured by the benchmark
// bench/bignum_kernels_bench.cpp, which times both paths at sizes around each of them
// (make test builds it; run build/bench/bench_bignum_kernels).

// Decimal text to binary words: digits of the text (the kernel wins from 40 digits on).
inline constexpr size_t kFromTextKernelDigits = 40;
// Binary words to decimal text: words of the value (the kernel wins from 2 words on).
inline constexpr size_t kToTextKernelWords = 2;
// Binary products: words of the shorter factor (the kernel wins from 2 words on).
inline constexpr size_t kWordsMulKernelWords = 2;
// Decimal products: digits of the shorter factor, 200 for two of about the same length; a
// shorter factor beside a much longer one needs more, which decimal_kernel_pays works out from a
// model of both costs (1,230 digits beside 100,000, 3,430 beside 1,000,000).
inline constexpr size_t kMulKernelDigits = 200;
// Decimal quotients: digits of the divisor or of the quotient, whichever is fewer: at least 60,
// where the kernel starts to win for a dividend of twice the divisor's length. The model, fitted
// on long operands, waits until 170 digits there (the loops are up to a quarter slower between)
// and asks for more beside a much longer dividend (1,230 digits beside 100,000).
inline constexpr size_t kDivKernelDigits = 60;
// Whether the kernels beat the limb loops on a long and a short operand of that many digits,
// the short one having at least least_digits (kMulKernelDigits or kDivKernelDigits).
bool decimal_kernel_pays(size_t long_digits, size_t short_digits, size_t least_digits);
// Decimal powers: digits of the base times the exponent, about the digits of the power (the
// kernel wins from 10 digits on).
inline constexpr size_t kPowKernelDigits = 10;
