// Number codes: the one code every number term denotes, and how it is read from a term.
//
// Every number term (a number atom, an atom beginning with "K", or a bit list) denotes a code V,
// held as a normalised BitVector (see bits.h). Odd V is an integer, V = 4m + 2s + 1 with s the sign
// (1 = non-negative) and m the magnitude; even V is an exact number, V = 2S with S its BitNumber
// (see bitnum.h). A bit list is a chain of cells ((J b) rest), b "K" for 1 or "H" for 0, from
// bit 0 up; it ends in an atom beginning with "K" (the terminating bit) or in a number atom,
// whose own code is appended whole. A bit list and an atom with the same code are the same number.
#pragma once

#include <string>

#include "term/term.h"

// True for an atom beginning with "K" or a decimal digit, and for a pair whose first cell is
// (J b) with b beginning with "H" or "K"; later cells are not looked at.
bool is_number(TermRef t);
// True when t is a number and every part of it is well formed: each cell of a bit list, and the
// atom it ends in, "K"-initial or made of decimal digits only. An atom such as "5," passes
// is_number but is no number an operation can use.
bool number_is_well_formed(TermRef t);
// Ends the process unless is_number(t).
void assert_number(TermRef t);
// The code of t as a normalised BitVector; t must be a number. A bit list with a malformed later
// cell, or ending in an atom that is neither "K"-initial nor a number atom, answers the empty
// string, which is no BitVector.
std::string number_to_bits(TermRef t);
// Bit 2 of the code of t: the lowest magnitude bit of an integer, the digit of 2^0 of an exact
// number. Reads false for a malformed bit list.
bool number_low_bit(TermRef t);
// The text of the canonical atom of t's code: "K" for the code 1, else its number atom text;
// t must be a number. A malformed bit list answers "Z", the text of the failure atom.
std::string number_to_text(TermRef t);
