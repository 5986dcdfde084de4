// Multiplication and repetition: the builtin of the operator "*".
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// Takes the application (mult a b): the product of two numbers or reals; a raw value or a text
// beside an integer n, in either order, repeated n times as one new atom; "Z" for a negative
// count, for a repetition too large to allocate and for the other pairings.
TermRef builtin_mult(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows multiply_rows();
