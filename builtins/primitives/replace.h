// Element replacement: one byte or bit of a value, in place when nothing else holds it.
//
// The elements are those of indexing: the payload bytes of a raw value, the bytes of a text's
// inner text, the 64 bits of a real's pattern and the bits of a number's code below its
// terminating bit; a negative index counts from the end. A raw atom or text atom that only the
// call holds (the sole-holder test of the frame) is changed where it lies and answered itself;
// anything else is answered as a changed copy. Each builtin takes the application and releases
// it.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// (cork x i e): x with its element i replaced. For a raw value or text e is an integer whose
// low 8 bits are the new byte; for a real or number e is an atom beginning "K" (bit 1) or "H"
// (bit 0). A number's index has no upper bound: a bit set above the terminating bit becomes
// the new terminating bit. "Z" when i is no integer, x is of another kind, e is of the wrong
// form, i lies outside x, a text byte at i or the new text byte is "[" or "]", a number is
// left with no bit set, or the number cannot be allocated.
TermRef builtin_cork(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows replace_rows();
