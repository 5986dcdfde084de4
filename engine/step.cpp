// Moves an evaluation state to the next state until it holds a value.
#include "engine/step.h"

#include "engine/contract.h"
#include "engine/machine.h"

#ifdef VOR_STEP_COUNT
#include <cstdio>
#include <cstdlib>
#endif

namespace {

#ifdef VOR_STEP_COUNT
// Benchmark builds count every step and write the total to standard error at
// exit, so that a benchmark can divide its instruction count by it.
uint64_t step_count = 0;
void report_steps() {
    std::fprintf(stderr, "vor-steps %llu\n", static_cast<unsigned long long>(step_count));
}
struct StepReport {
    StepReport() { std::atexit(report_steps); }
} step_report;
uint64_t& steps_counted() {
    return step_count;
}
#else
// Steps are counted, nobody reads the count.
uint64_t& steps_counted() {
    static uint64_t ignored = 0;
    return ignored;
}
#endif

Term* left_of(const Term* t) {
    return term_left_cell(t);
}
Term* right_of(const Term* t) {
    return term_right_cell(t);
}

// 11: the largest remaining-argument count.
constexpr int kMaxMissing = 11;

// The state (((B k) p) focus): p waits for the value of the focus.
TermRef push_frame(Term* k, Term* p, Term* focus) {
    Term* frame = term_make_pair_cell(term_make_pair_cell(engine_frame_atom(), k), p);
    return TermRef(term_make_pair_cell(frame, focus));
}

// (k (f a)) -> (((B k) (T a)) f): the last argument waits in an argument frame.
TermRef park_argument(Term* k, Term* x) {
    Term* owed = term_make_pair_cell(engine_argument_atom(), right_of(x));
    return push_frame(k, owed, left_of(x));
}

// The function part first when it is no value yet, else the last argument.
TermRef evaluate_part(Term* k, Term* x) {
    Term* f = left_of(x);
    engine_analyze(f);
    if (engine_is_value(f)) return push_frame(k, f, right_of(x));  // (k (f a)) -> (((B k) f) a)
    return park_argument(k, x);
}

// The argument y of a continuation ((B k') (T y)), or null when it is no
// argument frame.
Term* owed_argument(const Term* k) {
    if (term_header_is_atom(k)) return nullptr;
    const Term* p = right_of(k);
    if (term_header_is_atom(p)) return nullptr;
    const Term* t = left_of(p);
    if (!term_header_is_atom(t) || term_first_byte(t) != 'T') return nullptr;
    return right_of(p);
}

}  // namespace

Term* engine_brace_wait(Term* x) {
    Term* f = left_of(x);
    if (term_header_is_atom(f) || term_header_is_atom(left_of(f))) return nullptr;
    return term_atom_is_byte(left_of(left_of(f)), '{') ? right_of(f) : nullptr;
}

Term* engine_brace_lambda(Term* x) {
    Term* f = left_of(x);
    return term_make_pair_cell(term_make_pair_cell(term_make_atom("\\"), right_of(left_of(f))),
                               right_of(x));
}

TermRef reduce_step(TermRef state) {
    Term* k = left_of(state.get());
    Term* x = right_of(state.get());
    engine_analyze(x);
    if (engine_is_value(x)) {
        // (((B k') p) v) -> (k' (p v))
        VOR_ASSERT(!term_header_is_atom(k) && !term_header_is_atom(left_of(k)));
        Term* b = left_of(left_of(k));
        VOR_ASSERT(term_header_is_atom(b) && term_first_byte(b) == 'B');
        Term* applied = term_make_pair_cell(right_of(k), x);
        return TermRef(term_make_pair_cell(right_of(left_of(k)), applied));
    }
    int n = engine_arity_left(x);
    if (n < 0) return park_argument(k, x);
    if (n == 0) {
        if (engine_head_is_lazy(x) || !term_pending(x)) return contract_redex(std::move(state));
        if (Term* z = engine_brace_wait(x)) {
            // ((({ y) z) w) waits for z: (((B k) ((\ y) w)) z)
            engine_analyze(z);
            if (engine_is_value(z)) return contract_redex(std::move(state));
            return push_frame(k, engine_brace_lambda(x), z);
        }
        return evaluate_part(k, x);
    }
    if (engine_head_is_lazy(x)) {
        // A partial lazy application takes its missing arguments from the
        // argument frames on top of the continuation, unevaluated.
        Term* owed[kMaxMissing];
        int found = 0;
        Term* below = k;
        while (found < n) {
            Term* y = owed_argument(below);
            if (y == nullptr) break;
            owed[found++] = y;
            VOR_ASSERT(!term_header_is_atom(left_of(below)));
            below = right_of(left_of(below));
        }
        if (found == n) {
            TermRef applied(x);
            for (int i = 0; i < n; ++i)
                applied = TermRef(term_make_pair_cell(applied.get(), owed[i]));
            TermRef next(term_make_pair_cell(below, applied.get()));
            state = TermRef();  // the frames taken off die with the old state
            return contract_redex(std::move(next));
        }
    }
    return evaluate_part(k, x);
}

TermRef eval_loop(TermRef state) {
    engine_begin_evaluation();
    // The loop runs on the machine's form of the state; reduce_step is the
    // same step on the term form.
    EngineMachine m;
    m.frames.reserve(64);
    engine_machine_load(m, std::move(state));
    engine_machine_run(m, steps_counted());
    engine_end_evaluation();
    TermRef value(m.focus);
    engine_machine_clear(m);
    return value;
}

TermRef evaluate(TermRef t) {
    // The state becomes the term's only holder here: a handle kept for the
    // whole evaluation would keep the first focus alive and add a reference
    // to everything it holds.
    TermRef state(term_make_pair_cell(engine_outer_atom(), t.get()));
    t = TermRef();
    return eval_loop(std::move(state));
}
