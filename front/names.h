// Sorted name lists built of term cells, and the walks that collect a term's names.
//
// A NameList is a term used as a sorted set of names: the atom "()" when empty, else the
// pair (first rest) of a name atom and another NameList. Names compare by their whole
// atom texts as unsigned bytes, a proper prefix first; the lists made here ascend and
// hold no name twice. Any atom ends a list. Lists share cells freely: an operation may
// answer an argument itself, or a list whose tail is shared with one.
//
// Every argument is a TermRef taken by value; every result is a new TermRef. No
// operation here recurses on the length of a list or the depth of a term.
#pragma once

#include <cstdint>

#include "term/term.h"

// Takes a name atom; answers (name "()").
TermRef name_list_single(TermRef name);
// Takes two lists; answers their sorted union, a name in both listed once.
TermRef name_list_union(TermRef a, TermRef b);
// Takes a list and a name atom; answers true when a name of the same text is listed.
bool name_list_contains(TermRef list, TermRef name);
// Takes a list and a name atom; answers the list without the name of that text.
TermRef name_list_remove(TermRef list, TermRef name);
// Takes a list and a name atom; answers the list with the name added in order, or the
// list itself when a name of that text is already there.
TermRef name_list_insert(TermRef list, TermRef name);
// Takes a list; answers the number of pairs along its right spine (0 for an atom).
int64_t name_list_length(TermRef list);

// Takes a term; answers the names bound by its lambda and brace binders that are not one
// letter 'a' to 'z', with their texts as written ("[+]" stays "[+]").
TermRef bound_names_not_letters(TermRef term);
// Takes a term; answers the names bound by its binders that are one letter 'a' to 'z'.
TermRef bound_names_letters(TermRef term);
// Takes a term whose binders all bind valid names; answers the names it refers to without
// binding them, one-letter variables included. Numbers, texts, reals, raw atoms, "()" and
// the binder heads are no names.
TermRef free_names(TermRef term);
