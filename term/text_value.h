// Text values: reading a text whatever its shape of atoms and pairs.
//
// A text value is a bracket-text atom, or a pair (init last) of two text
// values: init is the text without its last element, last that element. The
// same text can be held in many shapes; these operations read its one-atom
// form, its parts, its order, its length and its canonical shape.
//
// Every operation but term_from_bracket_text asserts that its argument is a
// text value. Terms and strings are taken; result terms are new references.
#pragma once

#include <cstdint>
#include <string>

#include "term/term.h"

// Takes the inner bytes s; answers the new atom "[" + s + "]".
TermRef term_from_bracket_text(std::string s);

// Takes a text value; answers true when it is the atom "[]".
bool is_empty_bracket_text(TermRef t);

// Takes a non-empty text value; answers it without its last element (the left
// child of a pair itself).
TermRef bracket_text_init(TermRef t);

// Takes a non-empty text value; answers its last element as a text value (the
// right child of a pair itself; a byte of an atom comes back as its numeral).
TermRef bracket_text_last(TermRef t);

// Takes a text value; answers its one-atom form: an atom itself, a pair as a
// new atom with each last appended (a numeral of a byte as the byte).
TermRef bracket_flatten(TermRef t);

// Takes a text value; answers the bytes of its one-atom form without the
// outer brackets.
std::string bracket_inner_text(TermRef t);

// Takes two text values; answers true when the inner text of a sorts before
// that of b, bytes compared unsigned and a prefix first.
bool bracket_text_less(TermRef a, TermRef b);

// Takes a text value; answers its length: an atom's text length, a pair's the
// sum of its children's lengths.
uint64_t term_text_length(TermRef t);

// Takes a text value; answers its canonical shape: one atom unless the last
// element is a group that stands for no byte, in which case the pair of the
// canonical shapes of the rest and of that group.
TermRef bracket_text_regroup(TermRef t);
