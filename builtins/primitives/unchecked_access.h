// Unchecked fixed-width access inside text and raw atoms, in place.
//
// The red builtins work on the inner bytes of a text atom (between its outer brackets), the rem
// builtins on a raw atom's payload. The fourth letter gives the operation and width as in the
// checked family: h, i, j, k read 1, 2, 4, 8 bytes; l, m, n, o write them. Index and value are
// read as magnitudes, the sign dropped. A write changes the atom where it lies whoever holds it,
// and answers the atom itself; an interned atom keeps its place in the interned set. The
// reference count is never tested, but the atom is never read or written outside those bytes:
// "Z" for a target that is no such atom, an index or value that is no integer, or a field that
// does not lie inside them. A text atom of 2^26 bytes or more, whose end is found by matching
// its brackets, also refuses a write that changes the field's count of "[" less "]". Each
// builtin takes the application and releases it.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// (redh x i) .. (redk x i): the 1, 2, 4 or 8 inner bytes of the text atom x at i.
TermRef builtin_redh(TermRef application);
TermRef builtin_redi(TermRef application);
TermRef builtin_redj(TermRef application);
TermRef builtin_redk(TermRef application);
// (redl x i v) .. (redo x i v): x itself, v now in its 1, 2, 4 or 8 inner bytes at i.
TermRef builtin_redl(TermRef application);
TermRef builtin_redm(TermRef application);
TermRef builtin_redn(TermRef application);
TermRef builtin_redo(TermRef application);
// (remh x i) .. (remk x i): the 1, 2, 4 or 8 payload bytes of the raw atom x at i.
TermRef builtin_remh(TermRef application);
TermRef builtin_remi(TermRef application);
TermRef builtin_remj(TermRef application);
TermRef builtin_remk(TermRef application);
// (reml x i v) .. (remo x i v): x itself, v now in its 1, 2, 4 or 8 payload bytes at i.
TermRef builtin_reml(TermRef application);
TermRef builtin_remm(TermRef application);
TermRef builtin_remn(TermRef application);
TermRef builtin_remo(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows unchecked_access_rows();
