// Real atoms: IEEE doubles as atoms, their texts, and their exact values.
//
// A RealAtom's text is the byte " " followed by the 8 bytes of a double, least significant byte
// first: 9 bytes in all, NULs included. Every bit pattern is a valid real. Term arguments are
// taken; doubles are passed by value.
#pragma once

#include <cstdint>
#include <string>

#include "term/term.h"

// A new real atom holding the 8 bytes of d.
TermRef term_from_double(double d);
// The same atom as term_from_double(d).
TermRef real_atom_from_double(double d);
// Ends the process unless t is an atom whose text begins with " ".
void term_assert_real(TermRef t);
// The double of a real atom in the "%e" form, such as "1.000000e+00".
std::string real_to_text(TermRef t);
// The bracket text atom "[" + real_to_text(t) + "]".
TermRef real_to_bracket_text(TermRef t);
// The exact number atom of the same value; zeros, infinities and NaNs give "00".
TermRef real_to_exact_number(TermRef t);

// Mantissa bit i (0..51) of d.
bool double_mantissa_bit(int64_t i, double d);
// False for -0.0 and for infinities and NaNs, true otherwise.
bool double_is_finite_not_minus_zero(double d);
// d with its exponent field replaced by x (0..2047).
double double_with_exponent(int64_t x, double d);
// False for +0.0 and -0.0, true otherwise.
bool double_is_nonzero(double d);
