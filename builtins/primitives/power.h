// Power and negation: the builtins of the operators "^" and "~".
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// Takes the application (powa a b), a the base and b the exponent: the exact power of two
// integers, of an exact number to an integer exponent (one squaring per bit of the exponent),
// or the double power of any other pairing of numbers and reals; "Z" for two exact numbers,
// raw values, texts, kind 'w', a negative exponent of an exact base other than "004", and a
// power too large to allocate.
TermRef builtin_powa(TermRef application);

// Takes the application (wave x): the negation of a number or real (a real's sign bit flipped),
// a raw value without its first byte, or the last element of a text; "Z" for an empty raw
// value or text and for kind 'w'.
TermRef builtin_wave(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows power_rows();
