// Integer arithmetic on integer terms, and the conversions of an integer into an exact number, a
// double and its bits.
//
// Operands are integer number terms: NumberText atoms, or bit lists whose first cell is (J K).
// Results are new number atoms (or the failure atom "Z"). A zero divisor answers "Z"; so does an
// operand that only looks like an integer (a bit list with a malformed later cell or tail, or an
// atom holding a byte that is no digit). The tests answer false for such an operand. Every term
// argument is taken and released.
#pragma once

#include <cstdint>
#include <string>

#include "term/term.h"

// a + b.
TermRef number_add(TermRef a, TermRef b);
// a - b.
TermRef number_sub(TermRef a, TermRef b);
// a * b.
TermRef number_mul(TermRef a, TermRef b);
// The product when one operand is an integer atom of at most 18 digits and the other a longer
// plain decimal integer atom, which takes one pass over the long one's digits; false, with
// nothing made, for any other operands.
bool number_mul_long_by_small(const TermRef& a, const TermRef& b, TermRef* product);
// The floor of a / b; "Z" when b is zero.
TermRef number_div(TermRef a, TermRef b);
// a / b for natural a and b, b not zero: rounded down when round_down is set, else rounded up
// when a remainder is left.
TermRef natural_divide(bool round_down, TermRef a, TermRef b);
// The remainder in 0..|b|-1: |a| mod |b| when the signs agree, else |b| minus it (0 stays 0);
// "Z" when b is zero.
TermRef number_mod(TermRef a, TermRef b);
// base^exponent; "0" for a negative exponent, "1" for a zero one; "Z" when the result could not
// be held in memory.
TermRef number_pow(TermRef base, TermRef exponent);
// The bytes of memory that number_mul(a, b), number_div(a, b) and number_mod(a, b), or
// number_pow(base, exponent), may take at their peak, so that a caller can refuse a request too
// large for the memory left before anything is allocated. The power's figure is UINT64_MAX when
// number_pow would refuse it itself; the arguments stay with the caller.
uint64_t number_mul_bytes(const TermRef& a, const TermRef& b);
uint64_t number_div_bytes(const TermRef& a, const TermRef& b);
uint64_t number_pow_bytes(const TermRef& base, const TermRef& exponent);
// a < b.
bool number_less(TermRef a, TermRef b);
// a >= b.
bool number_greater_equal(TermRef a, TermRef b);
// -a; "K"-initial atoms and "0" come back unchanged.
TermRef number_negate(TermRef a);
// |a| as a number atom; "K"-initial atoms come back unchanged.
TermRef number_abs(TermRef a);
// True for every form of zero: "0", "K"-initial atoms and the bit list of zero.
bool number_is_zero(TermRef a);
// True when the magnitude is even.
bool number_is_even(TermRef a);
// True when the magnitude is odd.
bool number_is_odd(TermRef a);
// The DigitString (least significant first) of the magnitude.
std::string number_reversed_digits(TermRef a);
// The number of data bits of a's code.
uint64_t number_bit_count(TermRef a);
// a's code shifted right by one bit: the sign bit (1 = non-negative), then the magnitude bits.
std::string integer_to_bits(TermRef a);
// The exact number atom of the same value.
TermRef integer_to_exact_number(TermRef a);
// The real atom of the value, read by the library's text-to-double conversion.
TermRef number_to_real(TermRef a);
