// Reads combinator-encoded bytes, texts, doubles and bit lists back into
// native values.
//
// Only first bytes of atoms are looked at: an atom beginning with "V" stands
// for "V", and likewise for "J", "K", "H" and "I"; a pair counts as the first
// byte 0. A V node is ((V x) y) and a J node ((J x) y), x the first child and
// y the second. Every function takes its term by value and releases it. The
// decoders that read a value require the shape their test accepts and end the
// process with the assertion line otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "term/term.h"

// A complete tree of seven V nodes over eight leaves beginning with "H" or
// "K", leaf 0 leftmost.
bool is_pair_byte_tree(TermRef t);
// The byte of a pair byte tree: bit i set for leaf i beginning with "K".
uint8_t byte_from_pair_tree(TermRef t);
// A complete tree of seven V nodes over eight pair byte trees.
bool is_double_tree(TermRef t);
// The 8 bytes of a double tree, the leftmost byte tree first.
std::string bytes_from_double_tree(TermRef t);
// A chain of cells ((J h) r), h beginning with "H" or "K", ending in an atom
// beginning with "K" (after at least one cell) or with a decimal digit.
bool is_bit_list(TermRef t);

// A complete tree of seven J nodes over eight leaves beginning with "H" or
// "I", leaf 0 leftmost.
bool is_byte_tree(TermRef t);
// The byte of a byte tree: bit i set for leaf i beginning with "I"; any other
// leaf counts as 0.
uint8_t byte_from_tree(TermRef t);
// An atom beginning with "K" (no byte), a byte tree (one byte), or a J node of
// two text trees (the bytes of both, in order).
bool is_text_tree(TermRef t);
// The bytes of a text tree.
std::string text_from_tree(TermRef t);
// A new atom: the bracket text of an unfolded text ("[]" for an atom
// beginning with "K", a J node appending its second child as the last
// element), groups that stand for a byte written as the byte; "Z" for any
// other shape.
TermRef join_bracket_list(TermRef t);
