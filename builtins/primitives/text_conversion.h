// Turning values into texts and raw values, escaping raw bytes, and printing any term.
//
// A text cannot hold newline, "[" or "]" as elements. The escaped text of a byte string writes
// them as the groups "[p]", "[q]" and "[r]" and every other byte as itself; it is how raw values
// are printed inside "cape[...]". Each builtin takes the application (name x) and releases it.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// x as a text: a raw payload as it stands (no newline, balanced brackets), a real's "%e" text,
// the one-byte text of an integer's low 8 bits, a text flattened into one atom, an unfolded
// text joined back. "Z" for an exact number, a payload that is no text, and anything else.
TermRef builtin_zits(TermRef application);

// x as a raw value: a raw value itself, a real's 8 pattern bytes (least significant first),
// one byte of an integer's low 8 bits, a text's inner bytes, the bytes of a text tree. "Z" for
// an exact number and anything else.
TermRef builtin_init(TermRef application);

// A raw value's escaped text, or the raw value an escaped text stands for. "Z" for a text with
// a "]" outside an escape or a group other than "[p]", "[q]" and "[r]", and for anything else.
TermRef builtin_cape(TermRef application);

// The text "[" + the source text of x + "]", for any term x.
TermRef builtin_lisp(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows text_conversion_rows();
