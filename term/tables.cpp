// The interpreter-wide tables, the total order of terms, and interning.
#include "term/tables.h"

#include <cstring>
#include <utility>
#include <vector>

#include "term/analysis.h"

Definitions& definitions() {
    static Definitions table;
    return table;
}

GlobalNames& global_names() {
    static GlobalNames table;
    return table;
}

PreludeSnapshot& prelude_snapshot() {
    static PreludeSnapshot table;
    return table;
}

InternedTerms& interned_terms() {
    static InternedTerms table;
    return table;
}

TermRef definition_main_term() {
    Definitions& table = definitions();
    auto found = table.find(std::string());
    VOR_ASSERT(found != table.end());
    return found->second;
}

namespace {

// Two atoms by their whole texts, unsigned bytes, a proper prefix first.
int8_t compare_atoms(const Term* a, const Term* b) {
    size_t la = term_cell_text_length(a), lb = term_cell_text_length(b);
    int r = std::memcmp(term_text_cell(a), term_text_cell(b), la < lb ? la : lb);
    if (r != 0) return r < 0 ? 1 : -1;
    return la == lb ? 0 : la < lb ? 1 : -1;
}

// Right children still to compare once the left ones are found equal; kept
// between calls so that comparing does not allocate each time.
std::vector<std::pair<const Term*, const Term*>>& compare_stack() {
    static std::vector<std::pair<const Term*, const Term*>> stack;
    return stack;
}

}  // namespace

int8_t term_compare_cells(const Term* a, const Term* b) {
    auto& stack = compare_stack();
    size_t base = stack.size();
    int8_t answer = 0;
    for (;;) {
        if (a != b) {
            bool a_atom = term_header_is_atom(a), b_atom = term_header_is_atom(b);
            if (a_atom || b_atom) {
                answer = a_atom && b_atom ? compare_atoms(a, b) : a_atom ? 1 : -1;
                if (answer != 0) break;
            } else {
                const Term *al = term_left_cell(a), *bl = term_left_cell(b);
                if (al != bl) stack.emplace_back(term_right_cell(a), term_right_cell(b));
                // Equal left cells leave only the right children to compare.
                a = al != bl ? al : term_right_cell(a);
                b = al != bl ? bl : term_right_cell(b);
                continue;
            }
        }
        if (stack.size() == base) break;
        a = stack.back().first;
        b = stack.back().second;
        stack.pop_back();
    }
    stack.resize(base);
    // A very deep comparison leaves a large buffer behind; give it back.
    if (base == 0 && stack.capacity() > (size_t{1} << 16))
        std::vector<std::pair<const Term*, const Term*>>().swap(stack);
    return answer;
}

int8_t term_compare(TermRef a, TermRef b) {
    return term_compare_cells(a.cell, b.cell);
}

namespace {

// One pending step of interning: the cell, and the canonical left child once
// it is known.
struct InternFrame {
    Term* cell;
    Term* left;
    int stage;
};

}  // namespace

TermRef term_intern(TermRef t) {
    InternedTerms& set = interned_terms();
    std::vector<InternFrame> frames;
    frames.push_back({t.cell, nullptr, 0});
    // The canonical cell found by the frame that finished last; every such cell
    // is held by the set, so plain pointers stay valid.
    Term* result = nullptr;
    while (!frames.empty()) {
        InternFrame& f = frames.back();
        if (f.stage == 0) {
            auto found = set.find(f.cell);
            if (found != set.end()) {
                result = found->cell;
                frames.pop_back();
            } else if (term_header_is_atom(f.cell)) {
                set.insert(TermRef(f.cell));
                result = f.cell;
                frames.pop_back();
            } else {
                f.stage = 1;
                frames.push_back({term_left_cell(f.cell), nullptr, 0});
            }
        } else if (f.stage == 1) {
            f.left = result;
            f.stage = 2;
            frames.push_back({term_right_cell(f.cell), nullptr, 0});
        } else {
            Term* cell = f.cell;
            if (f.left != term_left_cell(cell) || result != term_right_cell(cell))
                cell = term_make_pair_cell(f.left, result);
            set.insert(TermRef(cell));
            result = cell;
            frames.pop_back();
        }
    }
    return TermRef(result);
}

void term_unintern(TermRef t) {
    InternedTerms& set = interned_terms();
    // The walk goes on through the children of the entry it removes: they have
    // the same structures as t's children, and being the stored cells they are
    // found by identity instead of by a comparison that descends the whole
    // term. The stack holds them, since removing an entry may free its cell.
    std::vector<TermRef> stack;
    stack.push_back(std::move(t));
    while (!stack.empty()) {
        TermRef c = std::move(stack.back());
        stack.pop_back();
        if (term_cell_is_value(c.cell)) continue;
        auto found = set.find(c.cell);
        if (found == set.end()) continue;
        TermRef stored = *found;
        set.erase(found);
        if (!term_header_is_atom(stored.cell)) {
            stack.push_back(TermRef(term_right_cell(stored.cell)));
            stack.push_back(TermRef(term_left_cell(stored.cell)));
        }
    }
}
