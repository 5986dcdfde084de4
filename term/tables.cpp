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

// The first byte of an atom's text says nothing about its length when it
// begins a real (a blank), a raw atom, a number or a bracket text; any other
// atom's text ends at its first NUL.
bool ends_at_nul(unsigned char c) {
    return c != ' ' && c != '(' && c != '[' && (c < '0' || c > '9');
}

// Two atoms by their whole texts, unsigned bytes, a proper prefix first.
int8_t compare_atoms(const Term* a, const Term* b) {
    const unsigned char* x = reinterpret_cast<const unsigned char*>(term_text_cell(a));
    const unsigned char* y = reinterpret_cast<const unsigned char*>(term_text_cell(b));
    // Every atom whose first byte is not 0 is at least one byte long, and one
    // whose first byte is 0 has an empty text or one beginning with that 0, so
    // different first bytes decide.
    if (x[0] != y[0]) return x[0] < y[0] ? 1 : -1;
    if (ends_at_nul(x[0])) {
        // Both texts end at their first NUL, which sorts before every other
        // byte, as the shorter text does.
        size_t i = 0;
        while (x[i] == y[i] && x[i] != 0) ++i;
        return x[i] == y[i] ? 0 : x[i] < y[i] ? 1 : -1;
    }
    size_t la = term_cell_text_length(a), lb = term_cell_text_length(b);
    int r = std::memcmp(x, y, la < lb ? la : lb);
    if (r != 0) return r < 0 ? 1 : -1;
    return la == lb ? 0 : la < lb ? 1 : -1;
}

using ComparePair = std::pair<const Term*, const Term*>;

// Right children still to compare once the left ones are found equal, beyond
// the few a comparison keeps on its own stack; kept between calls so that a
// deep comparison does not allocate each time.
std::vector<ComparePair>& compare_stack() {
    static std::vector<ComparePair> stack;
    return stack;
}

}  // namespace

int8_t term_compare_cells(const Term* a, const Term* b) {
    // 32 pending pairs on the process stack serve every comparison but deep
    // ones, which go on in the shared vector.
    constexpr size_t kLocal = 32;
    // Left uninitialised: only the entries below pending are ever read.
    struct {
        const Term* a;
        const Term* b;
    } local[kLocal];
    size_t pending = 0;
    std::vector<ComparePair>* spill = nullptr;
    size_t base = 0;
    int8_t answer = 0;
    for (;;) {
        if (a != b) {
            bool a_atom = term_header_is_atom(a), b_atom = term_header_is_atom(b);
            if (a_atom || b_atom) {
                answer = a_atom && b_atom ? compare_atoms(a, b) : a_atom ? 1 : -1;
                if (answer != 0) break;
            } else {
                const Term *al = term_left_cell(a), *bl = term_left_cell(b);
                if (al == bl) {
                    // Equal left cells leave only the right children to compare.
                    a = term_right_cell(a);
                    b = term_right_cell(b);
                    continue;
                }
                if (pending < kLocal) {
                    local[pending++] = {term_right_cell(a), term_right_cell(b)};
                } else {
                    if (spill == nullptr) {
                        spill = &compare_stack();
                        base = spill->size();
                    }
                    spill->emplace_back(term_right_cell(a), term_right_cell(b));
                }
                a = al;
                b = bl;
                continue;
            }
        }
        // The latest pending pair comes first: the spilled ones are newer
        // than the local ones.
        if (spill != nullptr && spill->size() > base) {
            a = spill->back().first;
            b = spill->back().second;
            spill->pop_back();
        } else if (pending != 0) {
            --pending;
            a = local[pending].a;
            b = local[pending].b;
        } else {
            break;
        }
    }
    if (spill != nullptr) {
        spill->resize(base);
        // A very deep comparison leaves a large buffer behind; give it back.
        if (base == 0 && spill->capacity() > (size_t{1} << 16))
            std::vector<ComparePair>().swap(*spill);
    }
    return answer;
}

int8_t term_compare(TermRef a, TermRef b) {
    return term_compare_cells(a.cell, b.cell);
}

namespace {

// One pending step of interning: the cell, where its structure would go in
// the set, the set's size when that was found, and the canonical left child
// once it is known.
struct InternFrame {
    Term* cell;
    InternedTerms::iterator place;
    size_t size_then;
    Term* left;
    int stage;
};

}  // namespace

TermRef term_intern(TermRef t) {
    InternedTerms& set = interned_terms();
    TermOrder before;
    std::vector<InternFrame> frames;
    frames.push_back({t.cell, set.end(), 0, nullptr, 0});
    // The canonical cell found by the frame that finished last; every such cell
    // is held by the set, so plain pointers stay valid.
    Term* result = nullptr;
    while (!frames.empty()) {
        InternFrame& f = frames.back();
        if (f.stage == 0) {
            // One descent both finds the structure and says where it would go.
            auto place = set.lower_bound(f.cell);
            if (place != set.end() && !before(f.cell, *place)) {
                result = place->cell;
                frames.pop_back();
            } else if (term_header_is_atom(f.cell)) {
                set.emplace_hint(place, f.cell);
                result = f.cell;
                frames.pop_back();
            } else {
                f.place = place;
                f.size_then = set.size();
                f.stage = 1;
                frames.push_back({term_left_cell(f.cell), set.end(), 0, nullptr, 0});
            }
        } else if (f.stage == 1) {
            f.left = result;
            f.stage = 2;
            frames.push_back({term_right_cell(f.cell), set.end(), 0, nullptr, 0});
        } else {
            Term* cell = f.cell;
            if (f.left != term_left_cell(cell) || result != term_right_cell(cell))
                cell = term_make_pair_cell(f.left, result);
            // The place found before still holds when interning the children
            // added nothing (the set only grows meanwhile).
            if (set.size() == f.size_then)
                set.emplace_hint(f.place, cell);
            else
                set.emplace(cell);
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

bool term_intern_withdraw(Term* atom) {
    VOR_ASSERT(term_header_is_atom(atom));
    InternedTerms& set = interned_terms();
    // The set holds one cell per structure, so the entry equal to the atom is the atom itself
    // or another cell, which leaves the atom outside the set.
    auto found = set.find(atom);
    if (found == set.end() || found->cell != atom) return false;
    set.erase(found);
    return true;
}

void term_intern_restore(Term* atom) {
    VOR_ASSERT(term_header_is_atom(atom));
    interned_terms().emplace(atom);
}
