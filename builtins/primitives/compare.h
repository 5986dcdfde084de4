// Comparison and identity: the builtins of the operators "<", ">", "=" and "#", and cmpr, raws.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// Each takes the application (name a b). Values of different kinds order by their kind letters
// ('a' < 'e' < 'i' < 'o' < 'u'); values of one kind by value, byte strings as unsigned bytes.

// "K" when a sorts before b, else "H"; "Z" when either is of kind 'w'.
TermRef builtin_less(TermRef application);

// "K" when a sorts after b or equals it, else "H" (a NaN on either side gives "H"); "Z" when
// either is of kind 'w'.
TermRef builtin_gteq(TermRef application);

// "K" when a and b are one cell or equal values, else "H"; "Z" when either is of kind 'w' and
// they are not one cell.
TermRef builtin_same(TermRef application);

// The opposite of same: "H" for one cell or equal values, else "K"; "Z" as for same.
TermRef builtin_diff(TermRef application);

// The term order of a and b as an integer: "1" when a sorts first, "0" when equal, "01" after.
TermRef builtin_cmpr(TermRef application);

// "K" when a and b are one cell, else "H", whatever they are.
TermRef builtin_raws(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows compare_rows();
