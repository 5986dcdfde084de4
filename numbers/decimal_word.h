// Arithmetic of a long decimal magnitude with one machine word, in one pass over its digits.
//
// The magnitude is read in place from a number atom's text (most significant digit first, no
// leading zero) and worked in eight-digit words, so a product, sum, difference or remainder with a
// small number costs time linear in the digits, with no conversion to binary and back. Results
// are new number atoms: a negative value is "0" followed by its magnitude, zero is "0".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "term/term.h"

// The magnitude of an integer atom read where it lies.
struct DecimalView {
    const char* digits;  // most significant first
    size_t size;         // at least 1
    bool negative;
};

// Reads an integer number atom whose text is a plain decimal number ("0", a magnitude without
// leading zeros, or "0" and such a magnitude); false for anything else, which the general path
// handles.
bool decimal_view_of_atom(const Term* t, DecimalView* view);
// True when all n bytes at s are decimal digits.
bool decimal_all_digits(const char* s, size_t n);
// When t is an integer atom whose text is a plain decimal number (as decimal_view_of_atom
// reads it), its product with m, below 10^9, negated when negative; its digits are checked as
// they are multiplied. False, with nothing made, for any other t.
bool decimal_mul_atom(const Term* t, uint64_t m, bool negative, TermRef* product);
// The number atom of (-1 if negative) * (magnitude + s), s below 10^18.
TermRef decimal_add_word(const DecimalView& a, uint64_t s, bool negative);
// The number atom of (-1 if negative) * (magnitude - s), s below 10^18 and at most the
// magnitude.
TermRef decimal_sub_word(const DecimalView& a, uint64_t s, bool negative);
// The magnitude modulo m, m not zero.
uint64_t decimal_mod_word(const DecimalView& a, uint64_t m);
// The text of floor(N / 2) for the n >= 1 digits of N at digits (no leading zero unless N is
// zero): "0" for zero.
std::string decimal_half_text(const char* digits, size_t n);
// 10^9: words below it multiply an eight-digit word without overflow.
constexpr uint64_t kDecimalWordLimit = 1000000000;
