// Division and remainder: the builtins of the operators "/" and "%".
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// Takes the application (over a b): the floor quotient of two integers, or the double quotient
// of any other pairing of numbers and reals; "Z" for two exact numbers, a zero integer divisor,
// raw values, texts and values of kind 'w'.
TermRef builtin_over(TermRef application);

// Takes the application (cent a b): the remainder from 0 up to |b| of two integers or two exact
// numbers (an integer beside an exact number is made exact), or the double remainder (sign of
// a) when either is a real; "Z" for a zero number divisor, raw values, texts and kind 'w'.
TermRef builtin_cent(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows divide_rows();
