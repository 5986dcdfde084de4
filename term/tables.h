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
#include <string_view>
#include <vector>

#include "term/term.h"

// The order of std::string, with the first bytes compared inline: most
// names a look-up meets differ in their first byte. Looks up string views
// too, so a name need not be copied to be found.
struct NameOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        if (!a.empty() && !b.empty() && a[0] != b[0])
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
        return a < b;
    }
};

using Definitions = std::map<std::string, TermRef, NameOrder>;
using GlobalNames = std::set<std::string>;
using PreludeSnapshot = Definitions;

// 1 when a sorts before b, 0 when equal, -1 when a sorts after b; the cells
// stay with the caller.
int8_t term_compare_cells(const Term* a, const Term* b);

// The interned terms: a structural hash index of canonical cells. Each slot
// keeps the cell's structural hash beside it (an atom's from its whole text, a
// pair's from its children's hashes), and a hit of equal hash is confirmed by
// term_compare, so intern and unintern cost time linear in the term. Iterating
// visits the cells in the term order; the order is built when iteration
// starts, and any change to the set ends it.
struct InternedTerms {
    struct Slot {
        uint64_t hash;
        TermRef cell;  // null: an empty slot
    };
    // Visits the cells in the term order, each through the handle the set holds.
    struct Iterator {
        const TermRef* const* at;
        const TermRef& operator*() const { return **at; }
        const TermRef* operator->() const { return *at; }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const Iterator& o) const { return at == o.at; }
    };

    Slot* slots = nullptr;
    size_t capacity = 0;  // a power of two, or 0
    size_t used = 0;
    // The cells in the term order, while an iteration runs.
    std::vector<const TermRef*> ordered;

    InternedTerms() = default;
    InternedTerms(const InternedTerms&) = delete;
    InternedTerms& operator=(const InternedTerms&) = delete;
    ~InternedTerms();

    size_t size() const { return used; }
    bool empty() const { return used == 0; }
    // 1 when t's structure is in the set, else 0; t stays with the caller.
    size_t count(const TermRef& t) const;
    // Releases every cell the set holds.
    void clear();
    // Removes every cell for which keep answers false, then gives back the slots the
    // remaining cells no longer need.
    template <typename Keep>
    void keep_only(Keep keep);
    Iterator begin();
    Iterator end();
};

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

// For writes in place: takes the one cell out of InternedTerms (found by
// identity, before its bytes change) and answers whether it was there; the
// cell stays alive as long as the caller holds it.
bool term_unintern_cell(Term* cell);
// Puts a cell back after its bytes changed, unless an equal structure is there
// already (then the set keeps that one).
void term_intern_cell(Term* cell);

// Removes the slot at index i, moving later slots of its run back.
void interned_terms_remove_slot(InternedTerms& set, size_t i);
// Moves the cells into fewer slots when a quarter of the slots or fewer would hold them;
// keeps the slots as they are when the fewer cannot be had.
void interned_terms_fit(InternedTerms& set);

template <typename Keep>
void InternedTerms::keep_only(Keep keep) {
    ordered.clear();
    // Removal moves later slots back into the one removed, so that slot is
    // looked at again; a run that wraps past the end may be looked at twice,
    // which keep answers the same way.
    for (size_t i = 0; i < capacity;) {
        if (slots[i].cell.cell != nullptr && !keep(slots[i].cell))
            interned_terms_remove_slot(*this, i);
        else
            ++i;
    }
    interned_terms_fit(*this);
}
