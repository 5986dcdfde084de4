// Holds an evaluation state with its continuation as a native stack of frames.
#include "engine/machine.h"

#include <algorithm>

#include "engine/contract.h"
#include "engine/step.h"

namespace {

Term* left_of(const Term* t) {
    return term_left_cell(t);
}
Term* right_of(const Term* t) {
    return term_right_cell(t);
}

// The flag of a frame holding p: (T y) is an argument frame.
bool is_argument(const Term* p) {
    if (term_header_is_atom(p)) return false;
    const Term* t = left_of(p);
    return term_header_is_atom(t) && term_first_byte(t) == 'T';
}

// The frame holding p, whose reference the caller gives up.
void push(EngineMachine& m, Term* p) {
    m.frames.push_back({p, is_argument(p)});
}

// A new pair that the machine holds: one reference.
Term* held_pair(Term* left, Term* right) {
    Term* t = term_make_pair_cell(left, right);
    term_retain(t);
    return t;
}

// The focus becomes part, retained, and the old focus is released after, as
// the old state is released once the next one is built.
void refocus(EngineMachine& m, Term* part) {
    term_retain(part);
    Term* old = m.focus;
    m.focus = part;
    term_release(old);
}

// (k (f a)) -> (((B k) (T a)) f): the last argument waits in an argument frame.
void park_argument(EngineMachine& m, Term* x) {
    Term* t = engine_argument_atom();
    // Both parts are analysed, so the frame's pair is analysed at once, as
    // the pair made when the frame is taken will need.
    engine_analyze(t);
    if (term_refcount(x) == 1) {
        // Only the machine holds (f a): its cell becomes the frame's (T a),
        // and its reference to f the focus's.
        m.focus = term_reuse_pair_left(x, t);
        term_analyze_new_pair(x);
        m.frames.push_back({x, true});
        return;
    }
    Term* owed = held_pair(t, right_of(x));
    term_analyze_new_pair(owed);
    m.frames.push_back({owed, true});
    refocus(m, left_of(x));
}

// The function part first when it is no value yet, else the last argument.
void evaluate_part(EngineMachine& m, Term* x) {
    Term* f = left_of(x);
    engine_analyze(f);
    if (!engine_is_value(f)) return park_argument(m, x);
    term_retain(f);
    push(m, f);  // (k (f a)) -> (((B k) f) a)
    refocus(m, right_of(x));
}

// The step on the term form, for states whose base must be looked into.
void literal_step(EngineMachine& m) {
    TermRef state = engine_machine_state(m);
    engine_machine_clear(m);
    engine_machine_load(m, reduce_step(std::move(state)));
}

// Contracts the focus, which the machine holds meanwhile.
void contract(EngineMachine& m) {
    EngineNext next = engine_contract(m.focus);
    if (next.raised) {
        // The continuation is dropped for "I".
        Term* outer = engine_outer_atom();
        term_retain(outer);
        Term* old_base = m.base;
        m.base = outer;
        for (const EngineFrame& f : m.frames) term_release(f.p);
        m.frames.clear();
        term_release(old_base);
    }
    Term* old = m.focus;
    m.focus = next.focus.take();
    term_release(old);
}

}  // namespace

EngineMachine::~EngineMachine() {
    engine_machine_clear(*this);
}

void engine_machine_load(EngineMachine& m, TermRef state) {
    VOR_ASSERT(m.focus == nullptr && term_is_pair(state));
    m.focus = right_of(state.get());
    term_retain(m.focus);
    // The frames from the outermost in, so that the top one ends up last.
    size_t first = m.frames.size();
    Term* k = left_of(state.get());
    while (!term_header_is_atom(k) && !term_header_is_atom(left_of(k)) &&
           term_header_is_atom(left_of(left_of(k))) &&
           term_first_byte(left_of(left_of(k))) == 'B') {
        term_retain(right_of(k));
        push(m, right_of(k));
        k = right_of(left_of(k));
    }
    std::reverse(m.frames.begin() + first, m.frames.end());
    term_retain(k);
    m.base = k;
}

TermRef engine_machine_state(const EngineMachine& m) {
    TermRef k(m.base);
    for (const EngineFrame& f : m.frames)
        k = TermRef(term_make_pair_cell(term_make_pair_cell(engine_frame_atom(), k.get()), f.p));
    return TermRef(term_make_pair_cell(k.get(), m.focus));
}

bool engine_machine_done(EngineMachine& m) {
    if (!m.frames.empty() || !term_header_is_atom(m.base) || term_first_byte(m.base) != 'I')
        return false;
    engine_analyze(m.focus);
    return engine_is_value(m.focus);
}

void engine_machine_clear(EngineMachine& m) {
    for (const EngineFrame& f : m.frames) term_release(f.p);
    m.frames.clear();
    if (m.base) term_release(m.base);
    if (m.focus) term_release(m.focus);
    m.base = m.focus = nullptr;
}

namespace {

// One step of the rules on the machine's form of the state.
void take_step(EngineMachine& m) {
    Term* x = m.focus;
    engine_analyze(x);
    if (engine_is_value(x)) {
        if (m.frames.empty()) return literal_step(m);
        // (((B k') p) v) -> (k' (p v)): the frame's reference to p and the
        // state's to v move into the new focus.
        Term* p = m.frames.back().p;
        m.frames.pop_back();
        m.focus = term_make_pair_adopting(p, x);
        engine_analyze(p);
        term_analyze_new_pair(m.focus);
        return;
    }
    int n = engine_arity_left(x);
    if (n < 0) return park_argument(m, x);
    if (n == 0) {
        if (engine_head_is_lazy(x) || !term_pending(x)) return contract(m);
        if (Term* z = engine_brace_wait(x)) {
            // ((({ y) z) w) waits for z: (((B k) ((\ y) w)) z)
            engine_analyze(z);
            if (engine_is_value(z)) return contract(m);
            Term* lambda = engine_brace_lambda(x);
            term_retain(lambda);
            push(m, lambda);
            return refocus(m, z);
        }
        return evaluate_part(m, x);
    }
    if (engine_head_is_lazy(x)) {
        // A partial lazy application takes its missing arguments from the
        // argument frames on top of the continuation, unevaluated.
        size_t top = m.frames.size();
        int found = 0;
        while (found < n && size_t(found) < top && m.frames[top - 1 - found].argument) ++found;
        if (found < n && size_t(found) == top && !term_header_is_atom(m.base))
            return literal_step(m);
        if (found == n) {
            Term* applied = x;
            for (int i = 0; i < n; ++i)
                applied = term_make_pair_cell(applied, right_of(m.frames[top - 1 - i].p));
            term_retain(applied);
            // The frames taken off die before the contraction, with the old state.
            for (int i = 0; i < n; ++i) term_release(m.frames[top - 1 - i].p);
            m.frames.resize(top - n);
            m.focus = applied;
            term_release(x);
            return contract(m);
        }
    }
    evaluate_part(m, x);
}

// Kept inline in the run loop below, which takes nearly every step.
inline __attribute__((always_inline)) int machine_step(EngineMachine& m) {
    Term* x = m.focus;
    engine_analyze(x);
    if (engine_is_value(x) && !m.frames.empty() && m.frames.back().argument) {
        Term* p = m.frames.back().p;
        if (left_of(p) == engine_argument_atom() && engine_argument_frames_swap()) {
            // (((B k') (T y)) v) -> (k' ((T y) v)) -> (k' (v y)): the frame's
            // pair meets a value and T, a lazy head, contracts at once.
            m.frames.pop_back();
            Term* swapped;
            if (term_refcount(p) == 1) {
                // Only the frame holds (T y): its cell becomes (v y).
                term_release(term_reuse_pair_left(p, x));
                swapped = p;
            } else {
                swapped = term_make_pair_cell(x, right_of(p));
                term_retain(swapped);
                term_release(p);
            }
            term_analyze_new_pair(swapped);
            m.focus = swapped;
            term_release(x);
            return 2;
        }
    }
    take_step(m);
    return 1;
}

}  // namespace

int engine_machine_step(EngineMachine& m) {
    return machine_step(m);
}

void engine_machine_run(EngineMachine& m, uint64_t& steps) {
    // Only a state without frames can be final.
    while (!m.frames.empty() || !engine_machine_done(m)) steps += uint64_t(machine_step(m));
}
