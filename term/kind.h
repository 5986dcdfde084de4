// Value kinds and the truth atoms.
//
// A ValueKind is one character: 'a' raw bytes, 'e' real, 'i' integer, 'o'
// exact number, 'u' text, 'w' anything else. Only first bytes of atoms and the
// text mark are read; nothing is evaluated or decoded. The atoms "K" (true),
// "H" (false), "Z" (failure) and "I" (unit) have fixed meanings.
#pragma once

#include <cstdint>

#include "term/term.h"

// Takes t; its ValueKind.
char term_kind(TermRef t);
// The same on a cell, which stays with the caller.
char term_cell_kind(Term* t);
// Takes a truth atom; v when it begins with 'K', 0 when it begins with 'H';
// anything else is an assertion.
uint64_t truth_mask(TermRef t, uint64_t v);
// Takes t; assertion line unless t is an atom beginning with 'H' or 'K'.
void assert_truth_atom(TermRef t);
