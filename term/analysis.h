// Term analysis: the facts about a term that the engine reads from its header.
//
// term_analyze fills, once per cell, the analysis bits and the cache of the
// header (layout in term/term.h):
//   arity_code = n + 52, n in -51..11 the remaining-argument count: n >= 1 a
//     partial application still waiting for n arguments, n <= 0 saturated;
//     n = 11 also marks a free variable and anything applied to one.
//   pending = 1 when an argument along the spine is not yet a value.
//   the analysis bits equal to 64 (pending 1, arity_code 0): a text value, an
//     atom beginning "[" or a pair of two text values.
//   cache = the free-variable mask a..z (bit k for 'a' + k), the one bit of an
//     undefined one-letter atom, or, for texts and atoms beginning with a
//     digit or "[", a text length (0 when 2^26 or more).
// A name atom takes its arity from Definitions when it is first analysed and
// keeps it for the cell's life. The analysis walks with an explicit stack, so
// terms nested millions deep are fine.
#pragma once

#include <cstdint>

#include "term/term.h"

// The arity a name defined as d takes: the number of d's leading lambda
// binders ((\ x) body), at most 11.
int term_definition_arity(const Term* d);

// Analyses a cell whose analysis bits are still 0, and its descendants.
void term_analyze_slow(Term* t);

// term_analyze_new_pair for a pair with a text child.
void term_analyze_pair_with_text(Term* t);

// The free-variable mask of an analysed cell whose header word is h and
// which is no text: the cache, except for a number atom's text length.
inline uint32_t term_plain_mask(const Term* t, uint64_t h) {
    if ((h & kAtomBit) != 0) {
        unsigned char c = static_cast<unsigned char>(term_text_cell(t)[0]);
        if (c >= '0' && c <= '9') return 0;
    }
    return uint32_t((h & kCacheMask) >> kCacheShift);
}

// The free-variable mask of a cell: 0 for a text and for an atom beginning
// with a digit or "[", whose cache holds its length from its making (so even
// before it is analysed), else the cache.
inline uint32_t term_cell_free_mask(const Term* t) {
    if (term_analysis_bits(t) == kTextMark) return 0;
    unsigned char c = term_first_byte(t);
    if ((c >= '0' && c <= '9') || c == '[') return 0;
    return term_cache(t);
}

// The atom's text is exactly the one byte c.
inline bool term_atom_is_byte(const Term* t, char c) {
    return term_header_is_atom(t) && term_text_cell(t)[0] == c && term_text_cell(t)[1] == '\0';
}

// Binder kind: 'u' for a lambda form ((\ y) b), 'i' for a brace form
// ((({ y) z) w), 'o' for anything else.
inline char term_cell_binder_kind(const Term* t) {
    if (term_header_is_atom(t) || term_header_is_atom(term_left_cell(t))) return 'o';
    const Term* ll = term_left_cell(term_left_cell(t));
    if (term_atom_is_byte(ll, '\\')) return 'u';
    if (term_header_is_atom(ll)) return 'o';
    return term_atom_is_byte(term_left_cell(ll), '{') ? 'i' : 'o';
}

// Analyses a pair not yet analysed whose two children are analysed; makers
// of pairs from analysed parts call it at once. Inline, as it runs for every
// pair the engine makes: each child's header is read once, and pairs with a
// text child, rare in the step loop, go their own way.
__attribute__((always_inline)) inline void term_analyze_new_pair(Term* t) {
    // 11 marks a free variable and -51 is the lowest count; neither counts down.
    constexpr int kFree = 11, kLowest = -51;
    Term* l = term_left_cell(t);
    Term* r = term_right_cell(t);
    uint64_t lh = l->header, rh = r->header;
    unsigned lb = unsigned(lh >> kArityShift) & 0x7f, rb = unsigned(rh >> kArityShift) & 0x7f;
    if (lb == kTextMark || rb == kTextMark) return term_analyze_pair_with_text(t);
    int nl = int(lb & 0x3f) - kArityOffset;
    int n = (nl == kFree || nl <= kLowest) ? nl : nl - 1;
    int m = int(rb & 0x3f) - kArityOffset;
    uint64_t bits = uint64_t(n + kArityOffset) << kArityShift;
    uint32_t lmask = term_plain_mask(l, lh), rmask = term_plain_mask(r, rh);
    if ((lh & kAtomBit) == 0) {
        // The binder forms are recognised by the atoms at the left of the spine.
        const Term* ll = term_left_cell(l);
        if (term_header_is_atom(ll)) {
            char c = term_text_cell(ll)[0];
            if (c == '\\') {
                // ((\ x) body): a value whose free variables are the body's without x.
                t->header =
                    (t->header & kRefcountMask) | bits | uint64_t(rmask & ~lmask) << kCacheShift;
                return;
            }
            if (c == '{') lmask = 0;  // ({ y) z: z is under the pattern y
        } else {
            const Term* lll = term_left_cell(ll);
            if (term_header_is_atom(lll) && term_text_cell(lll)[0] == '{') {
                // (({ y) z) w: the pattern y binds in w but not in z.
                rmask &= ~term_cell_free_mask(term_right_cell(ll));
            }
        }
    }
    if (((lh | rh) & kPendingBit) != 0 || m < 1) bits |= kPendingBit;
    t->header = (t->header & kRefcountMask) | bits | uint64_t(lmask | rmask) << kCacheShift;
}

// Writes a new pair's whole analysis (the header word without its reference
// count), known in advance to be what term_analyze_new_pair would write.
inline void term_set_pair_analysis(Term* t, uint64_t analysis) {
    t->header = (t->header & kRefcountMask) | analysis;
}

// Fills the analysis of the cell and, as needed, of its descendants.
inline void term_analyze_cell(Term* t) {
    if (term_analysis_bits(t) == 0) term_analyze_slow(t);
}
// True for a text value, or for pending 0 with n >= 1 (analysis bits 53..64).
inline bool term_cell_is_value(Term* t) {
    term_analyze_cell(t);
    return term_analysis_bits(t) - 53u <= 11u;
}
// True when the (analysed) cell carries the text mark.
inline bool term_cell_is_text(const Term* t) {
    return term_analysis_bits(t) == kTextMark;
}

// Takes t; fills the analysis bits and cache of t and its descendants.
inline void term_analyze(TermRef t) {
    term_analyze_cell(t.cell);
}
// Takes t; 1 for a text value, else the remaining-argument count n.
int64_t term_arity_left(TermRef t);
// Takes t; true when t is a value (see term_cell_is_value).
inline bool term_is_value(TermRef t) {
    return term_cell_is_value(t.cell);
}
// Takes t; true when the head atom of t's spine begins with one of the lazy
// heads & | A-Z except G M O P S W Y; false when the spine meets a text pair.
bool term_head_is_nonduplicating(TermRef t);
// Takes t; 'u' for a lambda form ((\ x) body), 'i' for a brace form
// ((({ y) z) w), 'o' for anything else.
char term_binder_kind(TermRef t);
// Takes t; the free-variable mask: 0 for a text value and for atoms beginning
// with a digit or "[", else the cache.
uint32_t term_free_variable_mask(TermRef t);
// Takes t; the length of an atom's whole text, without copying; 0 for a pair.
uint64_t term_atom_data_length(TermRef t);
// Takes t; true when t carries the text mark.
bool is_bracket_text(TermRef t);
// Takes t; assertion line unless t carries the text mark.
void assert_bracket_text(TermRef t);
// Takes t; assertion line unless t has no free variable.
void assert_closed(TermRef t);
