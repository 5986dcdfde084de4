// Holds an evaluation state with its continuation as a native stack of frames.
//
// The state (k x) in term form is the interface of the step loop and of its
// tests; the machine holds the same state as its focus x, a stack of frames
// and, below them, the outermost continuation. A step then makes no cells for
// the frames and the state pair, while every count a builtin can see stays
// what the term form gives: each frame holds exactly the one reference that
// its term form ((B k') p) holds, to p, and the machine's reference to the
// focus stands for the state pair's. A frame is an argument frame when its p
// is a pair whose left child is an atom beginning with "T" (the term form
// (T y)); the flag is read when the frame is pushed.
//
// Loading a state takes the frames off its continuation; whatever is no frame
// stays below as the base. A step that would need to look into a base that is
// a pair is taken on the term form by reduce_step, so even a malformed state
// fails as the term form fails.
#pragma once

#include <cstdint>
#include <vector>

#include "term/term.h"

struct EngineFrame {
    Term* p;  // owned: the reference the frame cell would hold
    bool argument;
};

struct EngineMachine {
    std::vector<EngineFrame> frames;  // the top frame last
    Term* base = nullptr;             // owned; the continuation below the frames
    Term* focus = nullptr;            // owned

    EngineMachine() = default;
    EngineMachine(const EngineMachine&) = delete;
    EngineMachine& operator=(const EngineMachine&) = delete;
    ~EngineMachine();
};

// Takes a state (consumed) into an empty machine.
void engine_machine_load(EngineMachine& m, TermRef state);
// Answers the held state in term form, made of new frame cells; the machine
// keeps its own references.
TermRef engine_machine_state(const EngineMachine& m);
// True when the state is final: no frame, the base an atom beginning with
// "I", and the focus a value.
bool engine_machine_done(EngineMachine& m);
// Takes one step, the one reduce_step takes on the term form, or, where the
// second is sure to follow and nothing can see the state between, two at
// once; answers how many.
int engine_machine_step(EngineMachine& m);
// Takes steps until the state is final, adding each to the count as it is
// taken.
void engine_machine_run(EngineMachine& m, uint64_t& steps);
// Releases everything the machine holds; it is then empty.
void engine_machine_clear(EngineMachine& m);
