// Term cells, their header word, and the owning handle TermRef.
//
// Every program text, value, continuation and error value is a graph of Term
// cells. A cell is an atom (a byte text) or a pair (the application of its left
// child to its right child). Cells are immutable once made, apart from the
// reference count and the analysis bits and cache, which are filled in once.
//
// Header word, from the least significant bit:
//   bits  0-29  refcount    references: handles plus parent pairs
//   bits 30-55  cache       text length, a variable's bit, or a free-variable mask
//   bits 56-61  arity_code  remaining-argument count + 52; 0 = not analysed
//   bit  62     pending     some argument along the spine is not yet a value
//   bit  63     atom        1 = atom, 0 = pair
// Bits 56-62 are the analysis bits; their value 64 ("@") is the text mark.
// Programs can read cells through process memory, so this layout is fixed:
// a pair is the header then two pointers; an atom is the header then its text
// bytes and one NUL, in one block.
//
// An atom's block holds one more word just before the header, its note: 0
// when the atom is made, then what the engine learns about the name it
// carries; the word's lowest bit is the term store's, which marks a block of
// its own free list of short atoms. Programs read cells from the header on,
// so the note lies outside the layout they see.
//
// Ownership: a new cell has refcount 0 and belongs to nobody until a handle or
// a parent pair retains it. A pair holds one reference to each child for its
// whole life, so the graph has no cycles. Releasing the last reference frees
// the cell and, without recursion, every cell only it held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "term/fail.h"

struct Term {
    uint64_t header;
    // A pair's body is two Term pointers; an atom's body is its text. Both are
    // reached through the accessors below, never through this member directly.
    union {
        Term* child[2];
        char text[1];
    } body;
};

// 30 bits of reference count.
constexpr uint64_t kRefcountMask = (uint64_t{1} << 30) - 1;
constexpr int kCacheShift = 30;
// 26 bits of cache: text lengths at or above 2^26 are not cached.
constexpr uint64_t kCacheLimit = uint64_t{1} << 26;
constexpr uint64_t kCacheMask = (kCacheLimit - 1) << kCacheShift;
constexpr int kArityShift = 56;
// 52: remaining-argument offset, so that 0 can mean "not analysed".
constexpr int kArityOffset = 52;
constexpr uint64_t kPendingBit = uint64_t{1} << 62;
constexpr uint64_t kAtomBit = uint64_t{1} << 63;
// A real atom: a blank and the 8 bytes of a double.
constexpr size_t kRealAtomLength = 9;
// The seven analysis bits together equal to 64: a text value.
constexpr unsigned kTextMark = 64;

inline bool term_header_is_atom(const Term* t) {
    return (t->header & kAtomBit) != 0;
}
inline uint32_t term_refcount(const Term* t) {
    return uint32_t(t->header & kRefcountMask);
}
inline uint32_t term_cache(const Term* t) {
    return uint32_t((t->header & kCacheMask) >> kCacheShift);
}
// The analysis bits 56-62 as one 7-bit value (0 = not analysed, 64 = text value).
inline unsigned term_analysis_bits(const Term* t) {
    return unsigned(t->header >> kArityShift) & 0x7f;
}
inline unsigned term_arity_code(const Term* t) {
    return unsigned(t->header >> kArityShift) & 0x3f;
}
inline bool term_pending(const Term* t) {
    return (t->header & kPendingBit) != 0;
}
inline Term* term_left_cell(const Term* t) {
    return t->body.child[0];
}
inline Term* term_right_cell(const Term* t) {
    return t->body.child[1];
}
inline const char* term_text_cell(const Term* t) {
    return t->body.text;
}
inline char* term_text_bytes(Term* t) {
    return t->body.text;
}
// First byte of an atom's text; 0 for a pair and for the empty atom.
inline unsigned char term_first_byte(const Term* t) {
    return term_header_is_atom(t) ? static_cast<unsigned char>(t->body.text[0]) : 0;
}

// The note word of an atom (see above): a value whose lowest bit is 0 (a
// pointer to a word-aligned record, say); the word's lowest bit is the term
// store's own.
inline uintptr_t term_atom_note(const Term* t) {
    return reinterpret_cast<const uintptr_t*>(t)[-1] & ~uintptr_t{1};
}
inline void term_set_atom_note(Term* t, uintptr_t note) {
    uintptr_t& word = reinterpret_cast<uintptr_t*>(t)[-1];
    word = (word & 1) | note;
}

// --- Cells (raw pointers) ---

// New atom of a NUL-terminated text, refcount 0.
Term* term_make_atom(const char* text);
// New atom of the string's bytes (inner NULs kept) plus a NUL, refcount 0; the
// string is left empty.
Term* term_make_atom_from_string(std::string text);
// New atom of n bytes plus a NUL, refcount 0.
Term* term_make_atom_bytes(const char* bytes, size_t n);
// Memory of pair cells, behind the one door of term.cpp: a free list of pairs
// carved out of large blocks (each free pair keeps the next in its left
// child), or the heap in sanitizer builds so that stale pointers are caught.
Term* term_pair_alloc_slow();
void term_pair_free(Term* t);
extern Term* term_free_pairs;
inline Term* term_pair_alloc() {
#ifdef VOR_SANITIZE
    return term_pair_alloc_slow();
#else
    Term* t = term_free_pairs;
    if (t == nullptr) return term_pair_alloc_slow();
    term_free_pairs = t->body.child[0];
    return t;
#endif
}

// Ends the process: the 2^30-th reference to one cell.
[[noreturn]] void term_refcount_overflow();
inline void term_retain(Term* t) {
    // The count is the low field, so adding one leaves the other fields alone
    // unless the count is full.
    if ((t->header & kRefcountMask) == kRefcountMask) term_refcount_overflow();
    t->header += 1;
}
// New pair (left right), refcount 0; retains both children.
inline Term* term_make_pair_cell(Term* left, Term* right) {
    VOR_ASSERT(left != nullptr && right != nullptr);
    Term* t = term_pair_alloc();
    t->header = 0;
    t->body.child[0] = left;
    t->body.child[1] = right;
    term_retain(left);
    term_retain(right);
    return t;
}
// New pair (left right) holding the references the caller gives up, with one
// reference of its own for the caller: nothing is retained or released.
inline Term* term_make_pair_adopting(Term* left, Term* right) {
    Term* t = term_pair_alloc();
    t->header = 1;
    t->body.child[0] = left;
    t->body.child[1] = right;
    return t;
}
// Makes the pair t, which only the caller holds, over into (left r), r its
// right child, as a new pair would be made of them while t dies: left is
// retained, the caller takes over t's reference to its old left child, which
// is answered, and the analysis is cleared. The caller keeps its reference.
inline Term* term_reuse_pair_left(Term* t, Term* left) {
    VOR_ASSERT(!term_header_is_atom(t) && (t->header & kRefcountMask) == 1);
    Term* old = t->body.child[0];
    term_retain(left);
    t->body.child[0] = left;
    t->header = 1;
    return old;
}
// Frees a cell whose last reference goes, and every cell only it held.
void term_release_last(Term* t);
// Removes one reference; at zero frees the cell and every cell only it held.
inline void term_release(Term* t) {
    if ((t->header & kRefcountMask) > 1) {
        t->header -= 1;
        return;
    }
    term_release_last(t);
}
// Writes arity_code = n + 52 (-52 <= n <= 11); only the analysis calls it.
void term_set_arity(Term* t, int n);
// Writes the 26-bit cache; only the analysis calls it.
void term_set_cache_field(Term* t, uint64_t v);
// Sets the pending bit; only the analysis calls it.
inline void term_set_pending(Term* t) {
    t->header |= kPendingBit;
}
// Writes the analysis bits 56-62 as one 7-bit value.
inline void term_set_analysis_bits(Term* t, unsigned bits) {
    t->header =
        (t->header & ~(uint64_t{0x7f} << kArityShift)) | (uint64_t(bits & 0x7f) << kArityShift);
}
// Length of an atom's whole text, by its format (see term_atom_text).
size_t term_cell_text_length(const Term* t);

// --- Handles ---

// Owning handle to one cell. Copying retains, destruction releases. A handle
// that was moved from holds null and may only be destroyed or assigned to.
struct TermRef {
    Term* cell = nullptr;

    TermRef() = default;
    explicit TermRef(Term* t) : cell(t) {
        VOR_ASSERT(t != nullptr);
        term_retain(t);
    }
    TermRef(const TermRef& o) : cell(o.cell) {
        VOR_ASSERT(cell != nullptr);
        term_retain(cell);
    }
    TermRef(TermRef&& o) noexcept : cell(o.cell) { o.cell = nullptr; }
    TermRef& operator=(const TermRef& o) {
        VOR_ASSERT(o.cell != nullptr);
        if (cell != o.cell) {
            term_retain(o.cell);
            if (cell) term_release(cell);
            cell = o.cell;
        }
        return *this;
    }
    TermRef& operator=(TermRef&& o) noexcept {
        if (this != &o) {
            Term* old = cell;
            cell = o.cell;
            o.cell = nullptr;
            if (old) term_release(old);
        }
        return *this;
    }
    ~TermRef() {
        if (cell) term_release(cell);
    }
    Term* get() const { return cell; }
    // Gives up the reference without releasing it.
    Term* take() {
        Term* t = cell;
        cell = nullptr;
        return t;
    }
};

// Adopts a cell whose reference the caller already owns (no retain).
inline TermRef termref_adopt(Term* t) {
    TermRef r;
    r.cell = t;
    return r;
}

TermRef termref_from_text(const char* text);
TermRef termref_from_string(std::string text);
TermRef termref_from_string_checked(std::string text);
TermRef termref_copy(const TermRef& t);
void termref_release(TermRef t);
// Target now holds the source's cell (retained first, then the old released).
TermRef& termref_assign(TermRef& target, const TermRef& source);

// --- Pairs: each answers a new pair with refcount 1 ---

TermRef term_new_pair(TermRef left, TermRef right);
TermRef term_make_pair(TermRef left, TermRef right);
TermRef termref_apply(const TermRef& g, const TermRef& a);
TermRef termref_apply2(const TermRef& g, const TermRef& a, const TermRef& b);
TermRef termref_apply3(const TermRef& g, const TermRef& a, const TermRef& b, const TermRef& c);
TermRef term_apply2(TermRef g, TermRef a, TermRef b);

// --- Accessors: the handle stays with the caller ---

bool term_is_pair(const TermRef& t);
TermRef term_left(const TermRef& t);
TermRef term_right(const TermRef& t);
// The atom's whole text (length by format); "" for a pair.
std::string term_atom_text(const TermRef& t);
// First byte of the text; 0 for a pair and for the empty atom.
unsigned char term_first_char(const TermRef& t);
