// Addition and joining: the builtin of the operator "+".
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// Takes the application (plus a b): the sum of two numbers or reals, or the join of the byte
// strings of a and b when either is a raw value or a text; "Z" when either is of kind 'w'.
TermRef builtin_plus(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows add_rows();
