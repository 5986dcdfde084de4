// Argument and result forms shared by the runtime-library bindings.
//
// A binding reads every argument of its application, tests each against its
// form in argument order (answering "Z" at the first that fails, before any
// runtime call), converts them to machine values, calls the runtime once and
// makes the result in its form. Handles, blocks and records are plain integers
// passed on untested.
//
// errno as the program reads it is the one the runtime call set: an
// ErrnoKeeper, declared first in a binding, hides every change that the
// binding's own work (reading, flattening, making the result) makes to it.
#pragma once

#include <cerrno>
#include <cstdint>

#include "term/term.h"

// Holds the program's errno across a binding: it gives the runtime the
// program's value just before the call, keeps what the call left, and puts
// that back when the binding returns.
struct ErrnoKeeper {
    int value = errno;
    void before_call() { errno = value; }
    void after_call() { value = errno; }
    ~ErrnoKeeper() { errno = value; }
};

// --- Argument tests: each takes an argument, which stays with the caller ---

// True for an integer argument: an integer that the frame can read.
bool binding_is_integer(const TermRef& argument);
// True for a natural argument: zero or a positive integer, well formed.
bool binding_is_natural(const TermRef& argument);
// True for a real argument: an atom whose text begins with a blank.
bool binding_is_real(const TermRef& argument);
// True for a text argument: a raw value, a well-formed integer or a text.
bool binding_is_text(const TermRef& argument);

// --- Argument conversions, for arguments that passed their test ---

// The signed 64-bit value of an integer argument (wrapping modulo 2^64).
int64_t binding_int(const TermRef& argument);
// The low 32 bits of an integer argument, as a signed 32-bit value.
int32_t binding_int32(const TermRef& argument);
// The double held in the 8 bytes after a real argument's blank.
double binding_real(const TermRef& argument);

// Takes a text argument (consumed) and answers the address the runtime reads
// for it: an integer's value, the first payload byte of a raw value, or the
// whole stored text of a text atom, brackets included. The address points into
// the argument's cell, so the caller keeps its own reference while the address
// is in use. A text pair has no such address: callers use binding_text.
const char* term_c_string(TermRef value);

// A text argument ready for the runtime: `address` stays valid while `holder`
// lives.
struct TextArgument {
    TermRef holder;
    const char* address;
};

// Takes a text argument (consumed) and answers it with its address. A text
// pair is flattened into one new text atom, which the answer holds.
TextArgument binding_text(TermRef value);

// --- Results: each answers a new term ---

// An int result: the 32-bit value sign-extended (-1 gives "01").
TermRef binding_int_result(int value);
// A 64-bit result: a pointer, size or 64-bit value (null gives "0").
TermRef binding_int64_result(int64_t value);
// An unsigned result: the value's decimal digits.
TermRef binding_uint64_result(uint64_t value);
// A real result: the RealAtom of the double.
TermRef binding_real_result(double value);
// A truth result: "K" for a non-zero value, else "H". The unit "I" and the
// failure "Z" are the frame's (frame_unit, frame_fail).
TermRef binding_truth_result(int value);

// The address an integer argument stands for.
inline void* binding_address(const TermRef& argument) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(binding_int(argument)));
}
