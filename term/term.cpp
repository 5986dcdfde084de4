// Term cells: allocation, reference counting, handles and accessors.
#include "term/term.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "term/digits.h"

namespace {

// The one door for cell memory: every cell is taken and given back here.
// Atoms come from the heap; pairs, the cells the engine makes and drops at
// every step, come from a free list carved out of large blocks. Sanitizer
// builds take every cell from the heap so that stale pointers are caught.
// An atom's block begins with its note word, then the header and the text.
// Memory that runs out is no broken invariant: a builtin answers "Z" for it, the driver
// ends with its out-of-memory line.
Term* atom_alloc_heap(size_t text_bytes) {
    void* p = std::malloc(sizeof(uintptr_t) + sizeof(uint64_t) + text_bytes);
    if (p == nullptr) throw std::bad_alloc();
    *static_cast<uintptr_t*>(p) = 0;
    return reinterpret_cast<Term*>(static_cast<uintptr_t*>(p) + 1);
}

#ifdef VOR_SANITIZE
Term* atom_alloc(size_t text_bytes) {
    return atom_alloc_heap(text_bytes);
}

void atom_free(Term* t) {
    std::free(reinterpret_cast<uintptr_t*>(t) - 1);
}
#else
// Short atoms, the numbers and names the step loop makes and drops all the
// time, come from a free list of blocks of four words as pairs do: the note,
// the header and 16 bytes of text. Their note word's lowest bit is 1. A free
// block keeps the next in its header word.
constexpr size_t kSmallAtomText = 16;
// 32768 blocks of 32 bytes: a megabyte at a time.
constexpr size_t kSmallAtomsPerBlock = 32768;
struct SmallAtom {
    uintptr_t note;
    uint64_t header;
    char text[kSmallAtomText];
};
SmallAtom* free_small_atoms = nullptr;

Term* atom_alloc(size_t text_bytes) {
    if (text_bytes > kSmallAtomText) return atom_alloc_heap(text_bytes);
    SmallAtom* a = free_small_atoms;
    if (a == nullptr) {
        a = static_cast<SmallAtom*>(std::malloc(kSmallAtomsPerBlock * sizeof(SmallAtom)));
        if (a == nullptr) throw std::bad_alloc();
        for (size_t i = kSmallAtomsPerBlock; i-- > 1;) {
            a[i].header = reinterpret_cast<uint64_t>(free_small_atoms);
            free_small_atoms = &a[i];
        }
    } else {
        free_small_atoms = reinterpret_cast<SmallAtom*>(a->header);
    }
    a->note = 1;
    return reinterpret_cast<Term*>(&a->header);
}

void atom_free(Term* t) {
    uintptr_t* block = reinterpret_cast<uintptr_t*>(t) - 1;
    if ((*block & 1) == 0) return std::free(block);
    SmallAtom* a = reinterpret_cast<SmallAtom*>(block);
    a->header = reinterpret_cast<uint64_t>(free_small_atoms);
    free_small_atoms = a;
}
#endif

}  // namespace

#ifdef VOR_SANITIZE
Term* term_free_pairs = nullptr;
Term* term_pair_alloc_slow() {
    void* p = std::malloc(sizeof(Term));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<Term*>(p);
}
void term_pair_free(Term* t) {
    std::free(t);
}
#else
Term* term_free_pairs = nullptr;

namespace {
// 65536 pairs per block: large enough to make refills rare, small enough
// that a small program's footprint stays small.
constexpr size_t kPairsPerBlock = 65536;
}  // namespace

Term* term_pair_alloc_slow() {
    Term* block = static_cast<Term*>(std::malloc(kPairsPerBlock * sizeof(Term)));
    if (block == nullptr) throw std::bad_alloc();
    for (size_t i = kPairsPerBlock; i-- > 1;) {
        block[i].body.child[0] = term_free_pairs;
        term_free_pairs = &block[i];
    }
    return &block[0];
}

void term_pair_free(Term* t) {
    t->body.child[0] = term_free_pairs;
    term_free_pairs = t;
}
#endif

namespace {

static_assert(sizeof(Term) == sizeof(uint64_t) + 2 * sizeof(Term*), "a pair is three words");

// Cached length of a new atom: its length when it begins with a digit or "["
// and is shorter than 2^26, else 0.
uint64_t creation_cache(const char* bytes, size_t n) {
    unsigned char c = n ? static_cast<unsigned char>(bytes[0]) : 0;
    bool cached = (c >= '0' && c <= '9') || c == '[';
    return (cached && n < kCacheLimit) ? n : 0;
}

}  // namespace

Term* term_make_atom_bytes(const char* bytes, size_t n) {
    // A text that begins with a blank is read as 9 bytes (a real atom), so a
    // shorter one is padded with NULs to keep every read inside the cell.
    size_t room = (n && bytes[0] == ' ' && n < kRealAtomLength) ? kRealAtomLength : n;
    Term* t = atom_alloc(room + 1);
    t->header = kAtomBit | (creation_cache(bytes, n) << kCacheShift);
    char* text = t->body.text;
    if (room < 16) {
        // Most atoms the step loop makes are this short: a loop costs less
        // than the calls.
        for (size_t i = 0; i < n; ++i) text[i] = bytes[i];
        for (size_t i = n; i <= room; ++i) text[i] = '\0';
        return t;
    }
    if (n) std::memcpy(text, bytes, n);
    std::memset(text + n, 0, room + 1 - n);
    return t;
}

Term* term_make_atom(const char* text) {
    VOR_ASSERT(text != nullptr);
    return term_make_atom_bytes(text, std::strlen(text));
}

Term* term_make_atom_from_string(std::string text) {
    Term* t = term_make_atom_bytes(text.data(), text.size());
    text.clear();
    return t;
}

void term_refcount_overflow() {
    fail_assertion(vor_base_name(__FILE__), __LINE__);
}

namespace {

// Removes one reference; true when it was the last, and the cell is then
// left to the caller to free as it stands.
inline bool drop_reference(Term* t) {
    uint64_t h = t->header;
    // The count is the low field: taking one away touches nothing else.
    if ((h & kRefcountMask) > 1) {
        t->header = h - 1;
        return false;
    }
    VOR_ASSERT((h & kRefcountMask) == 1);
    return true;
}

// Frees a dead atom at once; a dead pair joins the chain of pairs whose
// children are still to be released, threaded through its header word.
void bury(Term* t, Term*& dead) {
    if (term_header_is_atom(t)) {
        atom_free(t);
    } else {
        t->header = reinterpret_cast<uint64_t>(dead);
        dead = t;
    }
}

}  // namespace

void term_release_last(Term* t) {
    if (!drop_reference(t)) return;
    // No recursion: freeing a term nested millions deep takes no stack.
    Term* dead = nullptr;
    bury(t, dead);
    while (dead) {
        Term* p = dead;
        dead = reinterpret_cast<Term*>(p->header);
        Term* left = p->body.child[0];
        Term* right = p->body.child[1];
        term_pair_free(p);
        if (drop_reference(left)) bury(left, dead);
        if (drop_reference(right)) bury(right, dead);
    }
}

void term_set_arity(Term* t, int n) {
    VOR_ASSERT(n >= -kArityOffset && n <= 11);
    uint64_t code = uint64_t(n + kArityOffset);
    t->header = (t->header & ~(uint64_t{0x3f} << kArityShift)) | (code << kArityShift);
}

void term_set_cache_field(Term* t, uint64_t v) {
    VOR_ASSERT(v < kCacheLimit);
    t->header = (t->header & ~kCacheMask) | (v << kCacheShift);
}

size_t term_cell_text_length(const Term* t) {
    if (!term_header_is_atom(t)) return 0;
    const char* s = t->body.text;
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == ' ') return kRealAtomLength;
    uint32_t cache = term_cache(t);
    if (((c >= '0' && c <= '9') || c == '[') && cache != 0) return cache;
    if (c == '[') {
        size_t depth = 1, i = 1;
        while (depth != 0) {
            if (s[i] == '[')
                ++depth;
            else if (s[i] == ']')
                --depth;
            ++i;
        }
        VOR_ASSERT(i >= kCacheLimit);
        return i;
    }
    if (c >= '0' && c <= '9') {
        size_t n = std::strlen(s);
        VOR_ASSERT(n >= kCacheLimit);
        return n;
    }
    if (c == '(') {
        size_t k = 1;
        uint64_t length = 0;
        while (s[k] != ')') {
            int d = digit_value_or_minus(static_cast<unsigned char>(s[k]));
            VOR_ASSERT(d >= 0);
            length = length * 64 + uint64_t(d);
            ++k;
        }
        return k + 1 + length;
    }
    return std::strlen(s);
}

TermRef termref_from_text(const char* text) {
    VOR_ASSERT(text != nullptr);
    return TermRef(term_make_atom(text));
}

TermRef termref_from_string(std::string text) {
    return TermRef(term_make_atom_from_string(std::move(text)));
}

TermRef termref_from_string_checked(std::string text) {
    Term* t = term_make_atom_from_string(std::move(text));
    VOR_ASSERT(t != nullptr);
    return TermRef(t);
}

TermRef termref_copy(const TermRef& t) {
    return TermRef(t);
}

void termref_release(TermRef t) {
    VOR_ASSERT(t.cell != nullptr);
}

TermRef& termref_assign(TermRef& target, const TermRef& source) {
    VOR_ASSERT(target.cell != nullptr && source.cell != nullptr);
    target = source;
    return target;
}

TermRef term_new_pair(TermRef left, TermRef right) {
    return TermRef(term_make_pair_cell(left.cell, right.cell));
}

TermRef term_make_pair(TermRef left, TermRef right) {
    return term_new_pair(std::move(left), std::move(right));
}

TermRef termref_apply(const TermRef& g, const TermRef& a) {
    return TermRef(term_make_pair_cell(g.cell, a.cell));
}

TermRef termref_apply2(const TermRef& g, const TermRef& a, const TermRef& b) {
    return TermRef(term_make_pair_cell(term_make_pair_cell(g.cell, a.cell), b.cell));
}

TermRef termref_apply3(const TermRef& g, const TermRef& a, const TermRef& b, const TermRef& c) {
    Term* ga = term_make_pair_cell(g.cell, a.cell);
    Term* gab = term_make_pair_cell(ga, b.cell);
    return TermRef(term_make_pair_cell(gab, c.cell));
}

TermRef term_apply2(TermRef g, TermRef a, TermRef b) {
    return termref_apply2(g, a, b);
}

bool term_is_pair(const TermRef& t) {
    return !term_header_is_atom(t.cell);
}

TermRef term_left(const TermRef& t) {
    VOR_ASSERT(!term_header_is_atom(t.cell) && t.cell->body.child[0] != nullptr);
    return TermRef(t.cell->body.child[0]);
}

TermRef term_right(const TermRef& t) {
    VOR_ASSERT(!term_header_is_atom(t.cell) && t.cell->body.child[1] != nullptr);
    return TermRef(t.cell->body.child[1]);
}

std::string term_atom_text(const TermRef& t) {
    if (!term_header_is_atom(t.cell)) return std::string();
    return std::string(t.cell->body.text, term_cell_text_length(t.cell));
}

unsigned char term_first_char(const TermRef& t) {
    return term_first_byte(t.cell);
}
