// Character-class bindings: tests and conversions of character codes.
//
// Each builtin takes its application (owned): one integer, of which the runtime sees the low
// 32 bits, and answers "Z" for anything else. The runtime defines its classes only for the
// codes -1 to 255; a test answers "H" for any other code, and tolower and toupper give it back
// unchanged.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// The class tests, in the locale the process starts in: "K" or "H".
TermRef builtin_isalnum(TermRef application);
TermRef builtin_isalpha(TermRef application);
TermRef builtin_isblank(TermRef application);
TermRef builtin_isdigit(TermRef application);
TermRef builtin_isgraph(TermRef application);
TermRef builtin_islower(TermRef application);
TermRef builtin_isprint(TermRef application);
TermRef builtin_ispunct(TermRef application);
TermRef builtin_isspace(TermRef application);
TermRef builtin_isupper(TermRef application);
// isascii: "K" when the low 32 bits, unsigned, are below 128.
TermRef builtin_isascii(TermRef application);
// tolower and toupper: the converted code, an int result.
TermRef builtin_tolower(TermRef application);
TermRef builtin_toupper(TermRef application);
// toascii: the integer with all but its low 7 bits cleared.
TermRef builtin_toascii(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows ctype_rows();
