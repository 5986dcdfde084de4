// String bindings: NUL-terminated texts measured, compared, copied, searched and converted.
//
// Texts are read where a text argument gives them, up to their first NUL;
// every place written into is an integer address the program owns. Each
// builtin takes its application (owned) and answers the runtime's result in
// its form. A search that answers an address inside its text argument answers
// "Z" for a text pair, whose joined copy is gone before the program could read
// there; a number text that is a text pair answers "Z" with an end cell, for
// the same reason. A null address that would be read or written answers the
// runtime's failure value with EINVAL instead of faulting.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// first, second: texts; the comparison value (strcmp: exactly -1, 0 or 1,
// bytes read unsigned; strcasecmp: without regard to letter case).
TermRef builtin_strcasecmp(TermRef application);
TermRef builtin_strcmp(TermRef application);
// first, second: texts, count: integer; the comparison of at most count bytes.
TermRef builtin_strncasecmp(TermRef application);
TermRef builtin_strncmp(TermRef application);
// destination: integer, source: text; copies (or appends) the source with its
// NUL and answers the destination.
TermRef builtin_strcat(TermRef application);
TermRef builtin_strcpy(TermRef application);
// destination: integer, source: text, count: integer; appends at most count
// bytes and a NUL; answers the destination.
TermRef builtin_strncat(TermRef application);
// destination, source, count: integers; strncpy's copy; the destination.
TermRef builtin_strncpy(TermRef application);
// text: text, character: integer (low 32 bits); the address of the first (or
// last) occurrence, or 0.
TermRef builtin_strchr(TermRef application);
TermRef builtin_strrchr(TermRef application);
// text: text; a new heap block holding a copy of it, or 0.
TermRef builtin_strdup(TermRef application);
// error number: integer (low 32 bits); the address of its message text.
TermRef builtin_strerror(TermRef application);
// text: text; its length in bytes.
TermRef builtin_strlen(TermRef application);
// text: text, maximum: integer; its length, at most the maximum.
TermRef builtin_strnlen(TermRef application);
// text, byte set: texts; the first byte in the set (its address, or 0), or the
// length of the leading run of bytes in it.
TermRef builtin_strpbrk(TermRef application);
TermRef builtin_strspn(TermRef application);
// text, pattern: texts; the address of the first occurrence, or 0.
TermRef builtin_strstr(TermRef application);
// number text: text, end cell: integer (0 for none); the real read.
TermRef builtin_strtod(TermRef application);
// number text: text, end cell: integer, base: integer (low 32 bits); the
// 32-bit long read (clamped with ERANGE), sign-extended, or for strtoul the
// same value read as unsigned 64 bits.
TermRef builtin_strtol(TermRef application);
TermRef builtin_strtoul(TermRef application);
// text to split: integer (0 to go on), delimiters: text; the next token's
// address or 0. strtok_r keeps its position in the 8-byte cell given third.
TermRef builtin_strtok(TermRef application);
TermRef builtin_strtok_r(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows string_rows();
