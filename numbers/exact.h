// Exact-number terms: kind test, BitNumber of a term, and the product, difference, remainder,
// order and conversion to a real that the builtins use on exact operands.
//
// Operands are number terms in any form (atom or bit list) and must be of the exact kind; each
// call consumes its TermRefs and answers a new term.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/bignum.h"
#include "term/term.h"

// True for an atom beginning "00" and for a pair ((J H) rest); rest is not looked at.
bool is_exact_number(TermRef t);
// Ends the process unless is_exact_number(t).
void assert_exact_number(TermRef t);
// The BitNumber of t: its code shifted right by one bit. A bit list with a malformed later cell
// answers the empty string.
std::string exact_number_to_bitnum(TermRef t);
// a * b as a number atom.
TermRef exact_number_mul(TermRef a, TermRef b);
// The bytes of memory exact_number_mul(a, b) may take at its peak, at least, so that a caller can
// refuse a product too large for the memory left before anything is allocated; the arguments
// stay with the caller.
uint64_t exact_number_mul_bytes(const TermRef& a, const TermRef& b);
// base^e as a number atom, for an exact base and an exponent magnitude e of at least 1, by one
// squaring per bit of e below its highest and one more product per set bit, on words: the
// atoms of the steps between are never written. e = 1 answers base itself. "Z" when a step's
// working memory, or the answer's text, would take more than byte_limit bytes.
TermRef exact_number_pow(TermRef base, const BinaryWords& e, uint64_t byte_limit);
// a - b as a number atom; appends the trace line of the sum a + (-b).
TermRef exact_number_sub(TermRef a, TermRef b);
// The remainder of a by b as a number atom, never negative and below |b|; "Z" when b is zero.
TermRef exact_number_mod(TermRef a, TermRef b);
// True exactly when a < b.
bool exact_number_compare(TermRef a, TermRef b);
// The real atom of the double nearest t's value toward zero, or of the fixed NaN (exponent field
// 2047, mantissa bits 51 and 48) when the value is out of the range of doubles.
TermRef exact_number_to_real(TermRef t);
