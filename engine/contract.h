// Contracts a saturated application: builtin calls, substitution, data-atom
// unfolding, memoised globals and their cycle markers.
//
// Globals without parameters (outside GlobalNames) are evaluated once: while
// the update frame ((")name" d)) evaluates the definition d, the definition is
// the black hole ")"; afterwards it is the value (a lambda form is stored as
// ((B I) v) so that its name keeps arity 0). A global needed while it is a
// black hole ends the evaluation with the cycle marker ")name".
#pragma once

#include <cstdint>

#include "term/analysis.h"
#include "term/term.h"

// Takes the state (k x) (consumed), x closed and saturated; answers the next
// state. Only the step loop calls it.
TermRef contract_redex(TermRef state);

// What contraction answers: the next focus, and whether the continuation is
// dropped for "I" (a raised result, a cycle marker, an error atom).
struct EngineNext {
    TermRef focus;
    bool raised;
};

// Contracts the closed saturated application x, which the caller holds (as
// the state would) until this returns; answers the next focus.
EngineNext engine_contract(Term* x);

// Takes a term t and a closed value v (both consumed) and a letter x from "a"
// to "z"; answers t with every free occurrence of x replaced by v. Parts of t
// in which x is not free are shared, not copied.
TermRef term_substitute(TermRef t, TermRef v, char x);

// --- Shared with the step loop ---

// Bracket one run of the step loop (runs nest when a builtin evaluates).
// Inside, contraction may remember what head names stand for; the outermost
// begin forgets what an earlier evaluation learnt.
void engine_begin_evaluation();
void engine_end_evaluation();

// Forgets what head names were found to stand for. Adding entries to
// Definitions or the registry is seen without it (the tables' sizes are
// checked at every use); whoever replaces or removes entries while an
// evaluation runs, keeping a table's size, calls it.
void engine_heads_changed();

// The atoms "B", "T" and "I" that continuations are made of. Programs never
// see a continuation, so one cell of each serves every state; atoms a program
// can see are always made fresh.
// A new atom of the text that is held for the life of the process.
Term* engine_shared_atom(const char* text);
inline Term* engine_frame_atom() {
    static Term* const atom = engine_shared_atom("B");
    return atom;
}
inline Term* engine_argument_atom() {
    static Term* const atom = engine_shared_atom("T");
    return atom;
}
inline Term* engine_outer_atom() {
    static Term* const atom = engine_shared_atom("I");
    return atom;
}

// True when T, the head of argument frames, is defined as ((\ a) ((\ b)
// (b a))) and its shared atom takes two arguments: a value v meeting the
// frame (T y) then becomes (v y) in the two steps that take the frame and
// contract T.
bool engine_argument_frames_swap();

// Analyses a cell when its header has not been analysed yet; every fact below
// needs it.
inline void engine_analyze(Term* t) {
    term_analyze_cell(t);
}

// The cell carries the text mark.
inline bool engine_is_text(const Term* t) {
    return term_analysis_bits(t) == kTextMark;
}
// Remaining-argument count: 1 for a text value.
inline int engine_arity_left(const Term* t) {
    return engine_is_text(t) ? 1 : int(term_arity_code(t)) - kArityOffset;
}
// A text value, or no unevaluated argument along the spine and at least one
// missing argument.
inline bool engine_is_value(const Term* t) {
    return engine_is_text(t) || (!term_pending(t) && term_arity_code(t) >= kArityOffset + 1);
}
// The bit of a binder's variable: the first byte of its name atom; 0 when that
// is no letter "a" to "z".
inline uint32_t engine_variable_bit(const Term* name) {
    unsigned char c = term_first_byte(name);
    return (c >= 'a' && c <= 'z') ? uint32_t{1} << (c - 'a') : 0;
}

// The parts substitution goes into, in order, and the letters that go on
// into each: ((\ y) b): b only, y not among the letters here; ((({ y) z) w):
// z, then w without y, which binds in w only; any other pair: both children.
inline int engine_substitution_parts(char kind) {
    return kind == 'u' ? 1 : 2;
}
inline Term* engine_substitution_part(Term* t, char kind, int stage, uint32_t* letters) {
    if (kind == 'u') return term_right_cell(t);
    if (kind == 'i') {
        if (stage == 0) return term_right_cell(term_left_cell(t));
        *letters &= ~engine_variable_bit(term_right_cell(term_left_cell(term_left_cell(t))));
        return term_right_cell(t);
    }
    return stage == 0 ? term_left_cell(t) : term_right_cell(t);
}

// The head, following left children through pairs that are no text values,
// begins with one of the lazy characters: "&", "|" and the capital letters
// other than G, M, O, P, S, W and Y.
bool engine_head_is_lazy(const Term* t);
