// The kernels for long magnitudes that GMP computes in better than quadratic time: products,
// squares, powers, quotients and the conversions between decimal digits and binary words.
//
// Every function takes binary words (binary_words.h: 64-bit, least significant first, no zero
// word on top) or decimal digits and answers new ones. The callers choose when a kernel pays off
// and check sizes against the memory budget first; GMP's own memory comes from the heap through
// this module, and a heap that cannot give it ends the process with the out-of-memory line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "numbers/binary_words.h"

// The value of n decimal digit values (0 to 9 each, not characters), most significant first.
BinaryWords gmp_kernel_from_digit_values(const unsigned char* digits, size_t n);
// The value of n decimal digit characters ('0' to '9'), most significant first.
BinaryWords gmp_kernel_from_digits(const char* digits, size_t n);
// The ordinary decimal text of the value, without leading zeros; "0" for zero.
std::string gmp_kernel_to_text(const BinaryWords& w);
// a * b; a square when both are the same vector.
BinaryWords gmp_kernel_mul(const BinaryWords& a, const BinaryWords& b);
// Quotient and remainder of a by a non-zero b; either pointer may be null.
void gmp_kernel_divmod(const BinaryWords& a, const BinaryWords& b, BinaryWords* quotient,
                       BinaryWords* remainder);
// base^exponent.
BinaryWords gmp_kernel_pow(const BinaryWords& base, uint64_t exponent);
