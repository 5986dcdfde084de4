// Number texts: the signed decimal texts of integer atoms, and the arithmetic on them.
//
// A NumberText is "0" for zero, digits without a leading zero for a positive number, and "0"
// followed by such digits for a negative one ("05" is minus five). Validity looks only at the
// first two characters; the functions here assert it before they read a text, and they produce
// only valid texts. Texts are taken by value; results are new strings.
#pragma once

#include <string>

#include "term/term.h"

// True for "0", for texts whose first character is '1' to '9', and for texts whose first
// character is '0' and whose second is not '0'.
bool is_number_text(std::string text);
// Ends the process unless is_number_text(text).
void assert_number_text(std::string text);
// True for "0" and for every text not beginning with '0'.
bool number_text_is_nonnegative(std::string text);
// The DigitString (least significant digit first) of the magnitude; "0" gives the empty string.
std::string number_text_to_digits(std::string text);
// The NumberText of a magnitude written as an ordinary decimal text (no leading zero, "0" for
// zero) with the given sign; zero has no negative form.
std::string number_text_from_magnitude(bool nonnegative, std::string magnitude);
// The NumberText of the negated value.
std::string number_text_negate(std::string text);
// The NumberText of a + b.
std::string number_text_add(std::string a, std::string b);
// The NumberText of the value halved, rounded toward zero.
std::string number_text_half(std::string text);
// A new number atom with that text.
TermRef number_atom_from_text(std::string text);
// The code of the number atom with that text shifted right by one bit: the sign bit
// (1 = non-negative) below the magnitude's bits.
std::string number_text_to_bits(std::string text);
