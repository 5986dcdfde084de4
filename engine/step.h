// Moves an evaluation state to the next state until it holds a value.
//
// An evaluation lives in one term, the state (k x): the focus x is a closed
// term and the continuation k says what happens to its value. k is the atom
// "I" (the outermost continuation) or a frame ((B k') p): once the focus is a
// value v, the state (((B k') p) v) becomes (k' (p v)). A frame whose p is
// (T y) is an argument frame: y is an argument still owed to the function
// part under evaluation, and the prelude's ((T y) v) = (v y) hands it over.
// No step recurses into an evaluation: nesting grows the continuation term,
// never the process stack.
//
// Reference counts are part of the contract with the builtins: between steps
// the loop holds the state and nothing else, and each step releases the old
// state when it returns, so a value that only one term holds has a count of 1
// when the next step starts.
#pragma once

#include "term/term.h"

// Takes a closed term (consumed); answers its value, evaluated from the state
// ("I" t).
TermRef evaluate(TermRef t);

// Takes a state ("I" t) (consumed); runs steps until the continuation is an
// atom beginning with "I" and the focus is a value, and answers that focus.
TermRef eval_loop(TermRef state);

// Takes a state (consumed) whose focus is no value or whose continuation is a
// frame; answers the next state, a new pair.
TermRef reduce_step(TermRef state);

// Takes an application x; answers the argument z that the brace form ((({ y) z) w) waits
// for, borrowed from x, or null when x is no such form.
Term* engine_brace_wait(Term* x);

// Takes a brace form ((({ y) z) w); answers a new cell ((\ y) w) that no handle holds yet.
Term* engine_brace_lambda(Term* x);
