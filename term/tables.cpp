// The interpreter-wide tables, the total order of terms, and interning.
#include "term/tables.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>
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

namespace {

struct ComparePairHash {
    size_t operator()(const ComparePair& p) const {
        uintptr_t x = reinterpret_cast<uintptr_t>(p.first),
                  y = reinterpret_cast<uintptr_t>(p.second);
        return size_t((x * 0x9e3779b97f4a7c15u) ^ (y + 0x632be59bd9b4e019u + (x << 6)));
    }
};

}  // namespace

int8_t term_compare_cells(const Term* a, const Term* b) {
    // 32 pending pairs on the process stack serve every comparison but deep
    // ones, which go on in the shared vector.
    constexpr size_t kLocal = 32;
    // A pair (a, b) of cells both held more than once can be met again along
    // another path. Its comparison was then finished when it was first met,
    // and found them equal, or the walk would have stopped: it is met again
    // only after it was started, and never inside its own walk, since no cell
    // contains itself. So it is passed over, and two equal terms that share
    // their parts compare in time linear in their cells, not in their paths.
    std::unordered_set<ComparePair, ComparePairHash>* met = nullptr;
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
                if (term_refcount(a) > 1 && term_refcount(b) > 1) {
                    if (met == nullptr) met = new std::unordered_set<ComparePair, ComparePairHash>;
                    if (!met->emplace(a, b).second) goto next;
                }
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
    next:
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
    delete met;
    if (spill != nullptr) {
        spill->resize(base);
        // A very deep comparison leaves a large buffer behind; give it back.
        if (base == 0 && spill->capacity() > (size_t{1} << 16))
            std::vector<ComparePair>().swap(*spill);
    }
    return answer;
}

namespace {

// --- Structural hashes ---

uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// The hash of an atom's whole text, 8 bytes at a time.
uint64_t atom_hash(const Term* t) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(term_text_cell(t));
    size_t n = term_cell_text_length(t);
    // 0x61746f6d: the seed of atoms, so that no atom hashes like a pair by
    // chance of its length alone.
    uint64_t h = 0x61746f6d ^ (n * 0x9e3779b97f4a7c15u);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = mix(h ^ w);
    }
    uint64_t w = 0;
    for (size_t j = 0; i + j < n; ++j) w |= uint64_t(p[i + j]) << (8 * j);
    return mix(h ^ w);
}

uint64_t pair_hash(uint64_t left, uint64_t right) {
    return mix((left << 1 | left >> 63) ^ (right * 0x9e3779b97f4a7c15u) ^ 0x70616972);
}

// The hashes of a term's pairs in preorder, from one walk. Entry i is a pair
// (or the root, which may be an atom); atoms below the root have no entry, since
// their hash is their text's and costs no walk. A pair's left child, when it is
// a pair, is entry i + 1, and its right child the entry after the left child's
// subtree (right_entry). A pair held more than once is walked the first time
// only: a later meeting is an entry without children (childless), its hash
// taken from the first.
struct HashWalk {
    std::vector<uint64_t> hash;
    // The entries in the subtree of entry i, 0 for a childless entry: half the
    // room of the entry after it. A subtree of kWide entries or more keeps
    // that entry in wide_end instead.
    std::vector<uint32_t> span;
    std::unordered_map<size_t, size_t> wide_end;
    static constexpr uint32_t kWide = UINT32_MAX;
    std::unordered_map<const Term*, uint64_t> shared;
    // The most pairs any walk had in progress at once: a bound on the depth of
    // every part walked, so a descent of them can make room for its stack at once.
    size_t depth = 0;

    // Adds the entries of the term at root and answers the root's index; the
    // root itself is walked even when it was met before.
    size_t walk(const Term* root) {
        size_t first = hash.size();
        // stage 0: the left child is next; 1: the right child; 2: both are done.
        struct Visit {
            const Term* cell;
            size_t index : 62;
            size_t stage : 2;
        };
        std::vector<Visit> stack;
        // Gives a pair (or the root) its entry, and queues its walk unless it was
        // met before.
        auto enter = [&](const Term* c, bool walk_again) {
            size_t i = hash.size();
            hash.push_back(0);
            span.push_back(1);
            if (term_header_is_atom(c)) {
                hash[i] = atom_hash(c);
                return;
            }
            if (!walk_again && term_refcount(c) > 1) {
                auto found = shared.find(c);
                if (found != shared.end()) {
                    hash[i] = found->second;
                    span[i] = 0;
                    return;
                }
            }
            stack.push_back({c, i, 0});
            if (stack.size() > depth) depth = stack.size();
        };
        enter(root, true);
        while (!stack.empty()) {
            Visit& v = stack.back();
            const Term* cell = v.cell;
            size_t i = v.index;
            if (v.stage < 2) {
                const Term* child = v.stage == 0 ? term_left_cell(cell) : term_right_cell(cell);
                ++v.stage;
                if (!term_header_is_atom(child)) enter(child, false);
                continue;
            }
            stack.pop_back();
            const Term* left = term_left_cell(cell);
            const Term* right = term_right_cell(cell);
            size_t r = right_entry(cell, i);
            set_end(i, term_header_is_atom(right) ? r : after(r));
            hash[i] = pair_hash(hash_of(left, i + 1), hash_of(right, r));
            if (term_refcount(cell) > 1) shared.emplace(cell, hash[i]);
        }
        return first;
    }
    // A pair entry without children of its own: met before in the walk.
    bool childless(size_t i) const { return span[i] == 0; }
    // The entry after the subtree of entry i.
    size_t after(size_t i) const {
        if (span[i] == kWide) return wide_end.at(i);
        return i + (span[i] == 0 ? 1 : span[i]);
    }
    // Records e as the entry after the subtree of entry i.
    void set_end(size_t i, size_t e) {
        if (e - i < kWide) {
            span[i] = uint32_t(e - i);
        } else {
            span[i] = kWide;
            wide_end[i] = e;
        }
    }
    // The entry of the right child of the pair at entry i, walked with children.
    size_t right_entry(const Term* pair, size_t i) const {
        return term_header_is_atom(term_left_cell(pair)) ? i + 1 : after(i + 1);
    }
    // The hash of a child cell, found at entry i when it is a pair.
    uint64_t hash_of(const Term* cell, size_t i) const {
        return term_header_is_atom(cell) ? atom_hash(cell) : hash[i];
    }
};

// The slot of the structure with this hash that equals the cell, or the
// empty slot where it would go.
size_t find_slot(const InternedTerms& set, uint64_t hash, const Term* cell) {
    size_t mask = set.capacity - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const InternedTerms::Slot& s = set.slots[i];
        if (s.cell.cell == nullptr) return i;
        if (s.hash == hash && term_compare_cells(s.cell.cell, cell) == 0) return i;
    }
}

// The slot holding exactly this cell, or the empty slot that ends its run.
size_t find_cell_slot(const InternedTerms& set, uint64_t hash, const Term* cell) {
    size_t mask = set.capacity - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const InternedTerms::Slot& s = set.slots[i];
        if (s.cell.cell == nullptr || s.cell.cell == cell) return i;
    }
}

// Moves the entries into new slots of the given capacity, in one step, so that only the old
// slots and the final ones are ever held together.
void resize(InternedTerms& set, size_t capacity) {
    InternedTerms::Slot* old = set.slots;
    size_t old_capacity = set.capacity;
    set.slots = new InternedTerms::Slot[capacity];
    set.capacity = capacity;
    for (size_t i = 0; i < old_capacity; ++i) {
        if (old[i].cell.cell == nullptr) continue;
        size_t j = old[i].hash & (capacity - 1);
        while (set.slots[j].cell.cell != nullptr) j = (j + 1) & (capacity - 1);
        set.slots[j].hash = old[i].hash;
        set.slots[j].cell.cell = old[i].cell.take();
    }
    delete[] old;
}

// The fewest slots that hold this many entries: at most three quarters of the
// slots are used, so that runs stay short. 64: the first capacity.
size_t capacity_for(size_t entries) {
    size_t capacity = 64;
    while (4 * entries > 3 * capacity) capacity *= 2;
    return capacity;
}

// Room for n more entries; the set never shrinks here.
void reserve(InternedTerms& set, size_t n) {
    size_t capacity = std::max(set.capacity, capacity_for(set.used + n));
    if (capacity != set.capacity) resize(set, capacity);
}

void reserve_one(InternedTerms& set) {
    reserve(set, 1);
}

// Stores a cell whose structure is absent at the empty slot i, which
// find_slot answered since the set last changed.
void insert_at(InternedTerms& set, size_t i, uint64_t hash, Term* cell) {
    set.ordered.clear();
    set.slots[i].hash = hash;
    set.slots[i].cell = TermRef(cell);
    ++set.used;
}

// One pending step of interning: the pair, its entry in the walk, and the
// stage (0: the left child is next, 1: the right child, 2: both are canonical).
// A canonical left child other than the pair's own waits on a stack of its own
// (new_left says so), so a frame stays two words.
struct InternFrame {
    Term* cell;
    size_t index : 61;
    size_t stage : 2;
    size_t new_left : 1;
};

// Asks for the slot where a structure of this hash begins its search, ahead of
// the search: a large set lies mostly outside the caches.
void prefetch_slot(const InternedTerms& set, uint64_t hash) {
    __builtin_prefetch(&set.slots[hash & (set.capacity - 1)]);
}

// 8: how far ahead of its searches interning asks for slots, enough steps to
// cover a load from memory.
constexpr size_t kPrefetchAhead = 8;

}  // namespace

void interned_terms_remove_slot(InternedTerms& set, size_t i) {
    set.ordered.clear();
    size_t mask = set.capacity - 1;
    TermRef gone = std::move(set.slots[i].cell);
    --set.used;
    // Backward shift: a later slot of the run moves into the hole unless its
    // home lies cyclically after the hole.
    size_t hole = i;
    for (size_t j = (i + 1) & mask; set.slots[j].cell.cell != nullptr; j = (j + 1) & mask) {
        size_t home = set.slots[j].hash & mask;
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            set.slots[hole].hash = set.slots[j].hash;
            set.slots[hole].cell.cell = set.slots[j].cell.take();
            hole = j;
        }
    }
    // The cell goes last: freeing it cannot touch the set.
}

void interned_terms_fit(InternedTerms& set) {
    size_t capacity = capacity_for(set.used);
    if (4 * capacity > set.capacity) return;
    try {
        resize(set, capacity);
    } catch (const std::bad_alloc&) {
        // The slots held so far serve as well, only larger.
    }
}

InternedTerms::~InternedTerms() {
    clear();
}

size_t InternedTerms::count(const TermRef& t) const {
    if (used == 0) return 0;
    HashWalk walk;
    walk.walk(t.cell);
    return slots[find_slot(*this, walk.hash[0], t.cell)].cell.cell != nullptr ? 1 : 0;
}

void InternedTerms::clear() {
    ordered.clear();
    // The slots are taken out of the set first and their cells released after, so that a
    // release never meets a half-emptied set; nothing is allocated, so clearing also works
    // when memory has run out.
    Slot* held = slots;
    size_t held_capacity = capacity;
    slots = nullptr;
    capacity = 0;
    used = 0;
    for (size_t i = 0; i < held_capacity; ++i) held[i].cell = TermRef();
    delete[] held;
}

InternedTerms::Iterator InternedTerms::begin() {
    if (ordered.size() != used) {
        ordered.clear();
        ordered.reserve(used);
        for (size_t i = 0; i < capacity; ++i)
            if (slots[i].cell.cell != nullptr) ordered.push_back(&slots[i].cell);
        std::sort(ordered.begin(), ordered.end(), [](const TermRef* a, const TermRef* b) {
            return term_compare_cells(a->cell, b->cell) > 0;
        });
    }
    return Iterator{ordered.data()};
}

InternedTerms::Iterator InternedTerms::end() {
    return Iterator{ordered.data() + ordered.size()};
}

int8_t term_compare(TermRef a, TermRef b) {
    return term_compare_cells(a.cell, b.cell);
}

// The canonical cell of an atom's structure, storing the atom when it is new.
Term* intern_atom(InternedTerms& set, Term* atom) {
    reserve_one(set);
    uint64_t hash = atom_hash(atom);
    size_t i = find_slot(set, hash, atom);
    if (set.slots[i].cell.cell == nullptr) insert_at(set, i, hash, atom);
    return set.slots[i].cell.cell;
}

TermRef term_intern(TermRef t) {
    InternedTerms& set = interned_terms();
    if (term_header_is_atom(t.cell)) return TermRef(intern_atom(set, t.cell));
    HashWalk walk;
    walk.walk(t.cell);
    // Room for every pair of the term at once, in one step and before the frames take theirs:
    // a growth holds the old slots and the new together, the larger part of a large term's peak.
    reserve(set, walk.hash.size());
    std::vector<InternFrame> frames;
    frames.reserve(walk.depth + 1);
    std::vector<Term*> lefts;
    frames.push_back({t.cell, 0, 0, 0});
    // The canonical cell found by the frame that finished last; every such cell
    // is held by the set, so plain pointers stay valid.
    Term* result = nullptr;
    while (!frames.empty()) {
        InternFrame& f = frames.back();
        Term* cell = f.cell;
        if (f.stage == 0) {
            // Only a search here: the pair is stored, with room made for it, once its
            // children are canonical. Searches go mostly through the walk's entries in order.
            if (f.index + kPrefetchAhead < walk.hash.size())
                prefetch_slot(set, walk.hash[f.index + kPrefetchAhead]);
            size_t i = find_slot(set, walk.hash[f.index], cell);
            if (set.slots[i].cell.cell != nullptr) {
                result = set.slots[i].cell.cell;
                frames.pop_back();
                continue;
            }
            // A cell met before whose first meeting was not descended into: its
            // children get entries of their own now.
            if (walk.childless(f.index)) f.index = walk.walk(cell);
        }
        if (f.stage < 2) {
            Term* child = f.stage == 0 ? term_left_cell(cell) : term_right_cell(cell);
            size_t entry = f.stage == 0 ? f.index + 1 : walk.right_entry(cell, f.index);
            if (f.stage == 1 && result != term_left_cell(cell)) {
                f.new_left = 1;
                lefts.push_back(result);
            }
            ++f.stage;
            if (term_header_is_atom(child))
                result = intern_atom(set, child);
            else
                frames.push_back({child, entry, 0, 0});
            continue;
        }
        Term* left = term_left_cell(cell);
        if (f.new_left) {
            left = lefts.back();
            lefts.pop_back();
        }
        if (left != term_left_cell(cell) || result != term_right_cell(cell))
            cell = term_make_pair_cell(left, result);
        // Interning the children added only smaller structures, so the
        // structure of this cell is still absent.
        reserve_one(set);
        uint64_t hash = walk.hash[f.index];
        insert_at(set, find_slot(set, hash, cell), hash, cell);
        result = cell;
        frames.pop_back();
        // The pairs waiting below finish next, in turn, as a left-deep chain's do.
        if (frames.size() > kPrefetchAhead)
            prefetch_slot(set, walk.hash[frames[frames.size() - kPrefetchAhead].index]);
    }
    return TermRef(result);
}

void term_unintern(TermRef t) {
    InternedTerms& set = interned_terms();
    if (set.used == 0) return;
    HashWalk walk;
    walk.walk(t.cell);
    // The walk goes on through the children of the entry it removes: they have
    // the same structures as t's children, and being the stored cells they are
    // found by identity instead of by a comparison that descends the whole
    // term. The stack holds them, since removing an entry may free its cell.
    struct Pending {
        TermRef cell;
        size_t index;  // the entry of the same structure in the walk
    };
    std::vector<Pending> stack;
    stack.push_back({std::move(t), 0});
    while (!stack.empty()) {
        Pending c = std::move(stack.back());
        stack.pop_back();
        if (term_cell_is_value(c.cell.cell)) continue;
        size_t i = find_slot(set, walk.hash_of(c.cell.cell, c.index), c.cell.cell);
        if (set.slots[i].cell.cell == nullptr) continue;
        TermRef stored = set.slots[i].cell;
        interned_terms_remove_slot(set, i);
        if (!term_header_is_atom(stored.cell)) {
            size_t index = c.index;
            if (walk.childless(index)) index = walk.walk(stored.cell);
            stack.push_back({TermRef(term_right_cell(stored.cell)),
                             walk.right_entry(stored.cell, index)});
            stack.push_back({TermRef(term_left_cell(stored.cell)), index + 1});
        }
    }
}

bool term_unintern_cell(Term* cell) {
    InternedTerms& set = interned_terms();
    if (set.used == 0) return false;
    HashWalk walk;
    walk.walk(cell);
    size_t i = find_cell_slot(set, walk.hash[0], cell);
    if (set.slots[i].cell.cell == nullptr) return false;
    interned_terms_remove_slot(set, i);
    return true;
}

void term_intern_cell(Term* cell) {
    InternedTerms& set = interned_terms();
    HashWalk walk;
    walk.walk(cell);
    reserve_one(set);
    size_t i = find_slot(set, walk.hash[0], cell);
    if (set.slots[i].cell.cell == nullptr) insert_at(set, i, walk.hash[0], cell);
}
