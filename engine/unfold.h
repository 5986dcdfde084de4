// Unfolds number, text and real atoms into the prelude's combinator structure.
//
// A number atom applied to anything becomes ((V h) t), its first bit and the
// rest of its code; a text becomes the list of its unfolded elements built of
// J nodes ending in "K", the last element outermost; a real becomes its double
// tree of "V" nodes over 64 truth atoms. Every atom and pair made here is a new
// cell, and nothing is cached between unfoldings.
#pragma once

#include <string>

#include "term/term.h"

// True when the text is made of decimal digits only, the one form a number
// atom unfolds from; an atom such as "0," only looks like a number.
bool number_text_unfolds(const std::string& text);

// Takes the text of a number atom; answers a new atom, "H" when the text
// begins with "00" and "K" otherwise (bit 0 of its code).
TermRef number_head_cell(std::string text);

// Takes the text of a number atom; answers a new atom: "K" when its code has
// one data bit, else the number atom of the code without its lowest data bit;
// "Z" for a text that does not unfold.
TermRef number_tail_cell(std::string text);

// Takes a text value (consumed); answers its unfolding: "K" for the empty
// text, else ((J u(init)) u(last)), each element unfolded as a text in turn.
TermRef bracket_text_unfold(TermRef text);

// Takes a real atom (consumed); answers the double tree of its 64-bit pattern,
// bit 0 the leftmost leaf.
TermRef real_unfold(TermRef real);
