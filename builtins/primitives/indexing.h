// Reading values by position: one element, the size, and a slice.
//
// The elements of a value are the payload bytes of a raw value, the bytes of a text's inner
// text (a nested group counts with its own brackets), the 64 bits of a real's pattern (bit 0
// the last bit of the fraction) and the bits of a number's code, bit 0 first. A negative index
// counts from the end. Each builtin takes the application and releases it.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// (look x i): the element of x at the integer i: a byte as an integer 0 to 255, a bit as "K"
// or "H". A real reads "H" at 64; a number reads "K" at its terminating bit and "H" above it.
// "Z" when i is no integer, lies outside the value, or x has no elements.
TermRef builtin_look(TermRef application);

// (rank x): the size of x as an integer: the payload length of a raw value, 8 for a real, the
// length of a number's canonical text, a text's text length less 2 (summed over both halves
// of a pair). "Z" for anything else.
TermRef builtin_rank(TermRef application);

// (trim x a b): the bytes a up to b (not included) of a raw value or a text, of the same kind;
// "()" or "[]" when a equals b. "Z" when a or b is no integer, x is of another kind, the range
// does not lie within the value, or a text slice does not balance its brackets.
TermRef builtin_trim(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows indexing_rows();
