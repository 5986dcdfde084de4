// The interpreter-wide tables, the total order of terms, and interning.
//
// Each table is one instance, created empty by its getter on first use and
// kept until the process ends; it holds its terms through TermRefs.
//   Definitions     name -> definition; "" is the main expression, "_" the
//                   layout table; keys are atom texts ("+", not "[+]").
//   GlobalNames     globals defined with an empty call list, unfolded anew at
//                   every use.
//   PreludeSnapshot a copy of Definitions taken right after the prelude.
//   InternedTerms   the canonical cell of each interned structure, ordered by
//                   term_compare.
// Names order bytewise as unsigned bytes, a proper prefix first, which is the
// order of std::string.
//
// The term order: an atom sorts before every pair; atoms compare their whole
// texts bytewise unsigned, a proper prefix first; pairs compare left children,
// then right children; a cell equals itself without looking further.
// Comparison and interning walk with explicit stacks, so deep terms are fine.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "term/term.h"

using Definitions = std::map<std::string, TermRef>;
using GlobalNames = std::set<std::string>;
using PreludeSnapshot = std::map<std::string, TermRef>;

// 1 when a sorts before b, 0 when equal, -1 when a sorts after b; the cells
// stay with the caller.
int8_t term_compare_cells(const Term* a, const Term* b);

// Orders handles (and bare cells, for look-ups) by term_compare.
struct TermOrder {
    using is_transparent = void;
    bool operator()(const TermRef& a, const TermRef& b) const {
        return term_compare_cells(a.cell, b.cell) > 0;
    }
    bool operator()(const TermRef& a, const Term* b) const {
        return term_compare_cells(a.cell, b) > 0;
    }
    bool operator()(const Term* a, const TermRef& b) const {
        return term_compare_cells(a, b.cell) > 0;
    }
};
using InternedTerms = std::set<TermRef, TermOrder>;

// The Definitions map.
Definitions& definitions();
// The GlobalNames set.
GlobalNames& global_names();
// The PreludeSnapshot map.
PreludeSnapshot& prelude_snapshot();
// The InternedTerms set.
InternedTerms& interned_terms();
// A new handle to the main expression (the entry under ""); an assertion line
// when there is none.
TermRef definition_main_term();

// Takes a and b; 1 when a sorts before b, 0 when equal, -1 when after.
int8_t term_compare(TermRef a, TermRef b);
// Takes t; the canonical cell of t's structure, which stays in InternedTerms.
// t itself becomes canonical when its structure is new and its children are
// already canonical; otherwise a new pair of the canonical children is made.
TermRef term_intern(TermRef t);
// Takes t; unless t is a value, removes t's structure from InternedTerms and
// then, the same way, the structures of its left and right children.
void term_unintern(TermRef t);

// An atom whose bytes change in place must not stand in InternedTerms at a place its new bytes
// would not give it. Takes an atom about to change (the cell stays with the caller, who keeps
// it alive); when the set holds that very cell, takes it out and answers true.
bool term_intern_withdraw(Term* atom);
// Takes an atom that term_intern_withdraw took out and whose bytes have changed since; enters it
// again, unless an equal term is in the set already, which then stays the canonical one.
void term_intern_restore(Term* atom);
