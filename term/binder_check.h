// Finding a binder that binds something other than a valid name.
//
// A lambda form ((\ x) body) binds x in body; a brace form ((({ y) z) w) binds y in w. A
// binder is bad (a "funky key") when the whole text of what it binds fails
// is_valid_name; a pair in that place has the empty text, so an unrewritten
// destructuring pattern is always bad.
#pragma once

#include <string_view>

#include "term/term.h"

// The whole text of an atom cell, without copying it ("" for a pair).
inline std::string_view term_cell_text(const Term* t) {
    return std::string_view(term_text_cell(t), term_cell_text_length(t));
}
// True when the cell is an atom whose whole text is the one byte c.
inline bool term_cell_is_byte(const Term* t, char c) {
    return term_header_is_atom(t) && term_cell_text_length(t) == 1 && term_text_cell(t)[0] == c;
}
// 'u' for a lambda form ((\ x) body), 'i' for a brace form ((({ y) z) w), 'o' otherwise,
// read straight from the cells: the walks before the checker's last stage must not analyse
// terms whose names may not be defined yet.
char term_cell_binder_shape(const Term* t);

// Takes a term; answers its first bad binder, the whole binder form (always a pair),
// searching depth first, left before right, a binder before its parts; answers a new atom
// with the empty text when there is none. Deep terms cost no machine stack.
TermRef find_bad_binder(TermRef term);
