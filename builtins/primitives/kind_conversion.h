// Converting values between kinds: reals, numbers, bit lists, kind names and interned cells.
//
// Each builtin takes the application (name x) and releases it. The first-bytes value of a byte
// string is the signed 64-bit integer whose bytes, least significant first, are its first eight
// bytes (fewer when it is shorter, the missing high bytes 0).
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// x as a real: the strtod of a raw payload (up to its first NUL) or of an integer's decimal
// text, an exact number to the nearest double, the atof of a text's inner text, a real itself,
// and the real a double tree with "K" and "H" leaves stands for. "Z" for anything else.
TermRef builtin_real(TermRef application);

// x as a number: the first-bytes value of a text's inner text or a raw payload, the exact
// number of a real ("00" for zeros, infinities and NaNs), a number's canonical atom. "Z" for
// anything else and for a number list that does not read.
TermRef builtin_lits(TermRef application);

// x written out as a list: a number as its bit list (cells of a list argument shared), a
// real as the list of its 64 pattern bits, a raw value p as the bit list of 2^k (2X + 1) with k
// the count of its trailing zero bytes and X the number of the rest, a text in its canonical
// shape, an atom beginning "K" itself. "Z" for anything else and for a malformed number list.
TermRef builtin_lots(TermRef application);

// The interned kind name of x: "[post]", "[real]", "[hint]", "[numb]", "[zits]" or "[void]".
TermRef builtin_type(TermRef application);

// The canonical cell of x in the interned terms, x itself entered when it is new.
TermRef builtin_tern(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows kind_conversion_rows();
