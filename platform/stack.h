// How much of the machine stack is left to the running thread.
//
// Evaluations that nest through builtins (the run-time loaders) use the machine stack, and
// a stack that runs out ends the process without a word. They ask here first, and refuse
// to nest further when too little is left.
#pragma once

#include <cstdint>

// Takes nothing; answers the number of bytes between the caller's frame and the lowest
// address the thread's stack may grow to, or UINT64_MAX when that address is not known.
uint64_t platform_stack_room();
