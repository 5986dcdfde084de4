// Taking texts apart: emptiness, all but the last element, the last element, and "$".
//
// A text grows at its end: it is a bracket-text atom or a pair (init last). The same three
// questions are answered for the unfolded form ((V (X J)) u) that a text takes when it is
// applied to "V": u is "K" for the empty text or ((J a) b), a the unfolded init and b the
// unfolded last element. Each builtin takes the application (name x) and releases it.
#pragma once

#include <cstdint>

#include "engine/registry.h"
#include "term/term.h"

// "K" when x is the empty text "[]" or an unfolded text whose list is an atom beginning "K";
// "H" for any other text or unfolded text; "Z" for anything else.
TermRef builtin_leaf(TermRef application);

// The text x without its last element (the init of a pair itself, a new atom for an atom);
// for an unfolded text ((V (X J)) ((J a) b)) the new ((V (X J)) a). "Z" for an empty text,
// an empty or malformed unfolded list, and anything else.
TermRef builtin_left(TermRef application);

// The last element of x as a text (the right child of a pair itself, a new atom for an atom);
// for an unfolded text the new ((V (X J)) b). "Z" where builtin_left answers "Z".
TermRef builtin_rght(TermRef application);

// By kind: the first byte of a raw value as a one-byte text; "K" or "H" for the sign of a
// real (its sign bit), an integer or an exact number ("K" for zero and above); a non-empty
// text without its last element. "Z" for an empty raw value or text and anything else.
TermRef builtin_buck(TermRef application);

// Takes a byte; answers the new one-element text that holds it: "[" b "]", or the escape
// group "[[p]]", "[[q]]" or "[[r]]" for newline, "[" and "]", which cannot be elements.
TermRef structure_byte_text(uint8_t byte);

// Take a non-empty text value (it stays with the caller). The first answers it without its last
// element and the second answers that element, as bracket_text_init and bracket_text_last do: a
// pair's own child, or a new atom. A text atom whose end holds no element (a stray "[", "]" or
// newline before its closing bracket) answers "Z".
TermRef structure_text_init(const TermRef& text);
TermRef structure_text_last(const TermRef& text);

// Takes a term (it stays with the caller); answers the cell of its list u when it has the
// unfolded-text shape ((V (X J)) u), tested by first characters only, else nullptr. The cell
// lives as long as the term does.
const Term* structure_unfolded_list(const TermRef& term);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows text_structure_rows();
