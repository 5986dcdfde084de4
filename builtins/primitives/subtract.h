// Subtraction and slicing: the builtin of the operator "-".
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// Takes the application (dash a b): a minus b for numbers and reals; a raw value or a text
// with an integer count n loses n bytes from the front (n > 0) or -n from the back (n <= 0);
// two texts give the text pair (a b), which shares both; "Z" for the other pairings.
TermRef builtin_dash(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows subtract_rows();
