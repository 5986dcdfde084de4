// Raw atoms: the value for an arbitrary byte string.
//
// A raw atom's text is "(" + the payload length in DigitAlphabet digits (most
// significant first, none for 0) + ")" + the payload bytes, any values, NUL
// included. No digit is ")", so the first ")" ends the length. Every operation
// that reads one takes the term by value and asserts that it is an atom whose
// text begins with "("; builtins test the value kind first.
#pragma once

#include <cstdint>
#include <string>

#include "term/term.h"

// True when 0 <= n < 64.
bool is_digit_value(int64_t n);
// True for the 64 digit characters: _ ~ a-z 0-9 A-Z.
bool is_digit_char(char c);
// The value 0..63 of a digit character; any other byte is an assertion.
int64_t digit_value(char c);

// A new raw atom holding the payload.
TermRef make_raw_atom(std::string payload);
// Ends the process with an assertion line unless t is an atom beginning "(".
void assert_raw_atom(TermRef t);
// The payload length written in the atom.
uint64_t raw_payload_length(TermRef t);
// The position of the ")" that ends the length (number of digits + 1).
uint64_t raw_close_index(TermRef t);
// The position of the first payload byte in the atom text.
uint64_t raw_payload_offset(TermRef t);
// A copy of the payload.
std::string raw_payload(TermRef t);
// True when a's payload sorts before b's: unsigned bytes, a prefix first.
bool raw_less(TermRef a, TermRef b);
// The text value "[" + payload + "]", or the atom "Z" when the payload holds
// a newline or its square brackets do not balance.
TermRef raw_to_bracket_atom(TermRef t);
// For a payload of n >= 2 bytes, p is the largest power of two below n. The
// left part is the first p bytes and the right part the n - p bytes after
// them, so the two parts joined give the payload back.
TermRef raw_left_part(TermRef t);
TermRef raw_right_part(TermRef t);
// For a one-byte payload, the tree ((V ((J ((J l0) l1)) ((J l2) l3)))
// ((J ((J l4) l5)) ((J l6) l7))) whose leaf li is "I" when bit i is set and
// "H" when it is clear.
TermRef raw_byte_to_tree(TermRef t);
