// The integer interface: how builtins test, read and make integers of 64 bits.
//
// An integer is a number term of the integer kind: a NumberText atom ("0", digits without a
// leading zero, or "0" before such digits for a negative value), an atom beginning with "K"
// (zero), or a bit list whose first cell is (J K). The tests look only at the first characters of
// an atom or the first cell of a list. A builtin tests with number_is_integer (or
// number_is_natural), answers "Z" when that fails, and then reads the value with term_to_int.
// Every term argument is taken and released.
#pragma once

#include <cstdint>

#include "term/term.h"

// True when the term has an integer form.
bool number_is_integer(TermRef t);
// Ends the process unless number_is_integer(t).
void assert_integer(TermRef t);
// True when the term is a non-negative integer.
bool number_is_natural(TermRef t);
// Ends the process unless number_is_natural(t).
void assert_natural(TermRef t);
// The sign test of a number: true for "0", "K"-initial atoms and texts not beginning with '0';
// a list is judged by its canonical text.
bool number_is_nonnegative(TermRef t);
// The value of an integer modulo 2^64 as a signed 64-bit integer; t must be a number.
int64_t term_to_int(TermRef t);
// The same as term_to_int.
int64_t term_to_int_consume(TermRef t);
// A new NumberText atom of the value: "0", "7", "07"; the most negative value is "0" followed by
// the digits of 2^63.
TermRef term_from_int(int64_t n);
// A new number atom holding the decimal digits of v.
TermRef term_from_uint64(uint64_t v);
// Bits 2 to 65 of the term's code: an integer's magnitude modulo 2^64, whatever its sign.
uint64_t number_to_uint64(TermRef t);
