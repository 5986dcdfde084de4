// The frame every builtin stands on: its arguments, its answers and the kinds of values.
//
// A builtin receives the whole saturated application ((...((h x1) x2)...) xn), owns it and
// releases it on every path. Argument k is the right child of the application's (n - k)-th
// left descendant, so the last argument is the application's own right child. Every argument
// is already a value when the builtin runs.
//
// Kinds are the ValueKind letters: 'a' raw value, 'e' real, 'i' integer, 'o' exact number,
// 'u' text, 'w' anything else. The byte string of a value is the payload of a raw value, the
// inner text of a text, the canonical number text of a number and the "%e" text of a real.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "numbers/small_integer.h"
#include "term/term.h"

// Argument k (1 to n) of the application of a builtin of arity n, as a new handle.
TermRef frame_argument(const TermRef& application, int k, int n);

// The answers: "Z" failure, "K" true, "H" false, "I" unit, each a new atom.
TermRef frame_fail();
TermRef frame_true();
TermRef frame_false();
TermRef frame_truth(bool value);
TermRef frame_unit();

// The ValueKind letter of a value; the handle stays with the caller.
char frame_kind(const TermRef& value);

// The word by which programs see a kind: "[post]", "[real]", "[hint]", "[numb]", "[zits]" or
// "[void]" for 'a', 'e', 'i', 'o', 'u' and anything else.
const char* frame_kind_word(char kind);

// True when a value of kind 'i' or 'o' can be computed with: an atom of decimal digits only,
// or a list of cells ((J b) rest), b beginning "K" or "H", that ends in an atom beginning "K"
// or in such a digit atom. The walk is iterative, so a list of any length is tested.
bool frame_number_is_well_formed(const TermRef& number);

// The byte string of a value of kind 'a', 'e', 'i', 'o' or 'u' (a number must be well formed).
std::string frame_value_bytes(const TermRef& value);

// The double held in a real's 8 bytes, least significant first.
double frame_real_value(const TermRef& real);

// A number or real operand as a double: a real unchanged, an integer through its decimal
// digits, an exact number to the nearest double. Any other kind ends the process ("truecast").
double operand_to_real(TermRef operand);

// Reads an integer argument: true and its value (modulo 2^64) when the argument is an integer
// (any atom beginning "K" counts as zero) that is well formed; false when the builtin must
// answer "Z".
bool frame_integer_argument(const TermRef& argument, int64_t* value);

// The value of an argument the builtin already knows to be a well-formed integer.
int64_t frame_unchecked_integer(const TermRef& argument);

// True, with both values, when the two arguments of a binary builtin's application are integer
// atoms of at most 18 digits (see number_small_atom). The arithmetic and comparison builtins
// answer such calls in machine words, with exactly the atoms the general path gives.
inline bool frame_small_integers(const TermRef& application, int64_t* x, int64_t* y) {
    const Term* app = application.get();
    const Term* left = term_left_cell(app);
    return !term_header_is_atom(left) && number_small_atom(term_right_cell(left), x) &&
           number_small_atom(term_right_cell(app), y);
}

// The sole-holder test: true when the call itself holds the only references to an atom
// argument, which are exactly three while the engine calls a builtin (the application node,
// the engine's list of the application's arguments and the builtin's own handle). Only then may
// a builtin change the atom's bytes where they lie, since nobody else can see them; the caller
// must hold no further handle to the argument when it tests. A pair never passes.
bool frame_sole_holder(const TermRef& argument);

// The largest byte string or number a builtin sets out to build from program values, one TiB:
// far beyond the memory of any machine vor runs on, so a size above it cannot be allocated.
// A fuzzing build sets a far lower cap, so that every input's work fits the fuzzer's memory
// limit: the sanitizers end the process for a failed new instead of throwing.
#ifdef VOR_FRAME_SIZE_CAP
inline constexpr uint64_t kFrameSizeLimit = VOR_FRAME_SIZE_CAP;
#else
inline constexpr uint64_t kFrameSizeLimit = uint64_t{1} << 40;
#endif

// 1 MiB: a result up to this size is simply tried, without asking how much memory is left;
// should even that fail, the builtin answers "Z" through frame_answer.
inline constexpr uint64_t kFrameSizeTried = uint64_t{1} << 20;

// Takes nothing; answers the largest result a builtin sets out to build: what is left of the
// memory budget (platform_memory_left), at most kFrameSizeLimit. It asks the system, so the
// tests below ask only for results larger than kFrameSizeTried.
uint64_t frame_size_limit();

// True when a result of that many bytes may be built: it is small, or at most what is left.
inline bool frame_size_fits(uint64_t bytes) {
    return bytes <= kFrameSizeTried || bytes <= frame_size_limit();
}

// True when count pieces of size bytes each may be built; the product is never formed, so it
// cannot overflow.
inline bool frame_product_fits(uint64_t size, uint64_t count) {
    return size == 0 || count <= kFrameSizeTried / size || count <= frame_size_limit() / size;
}

// Runs a builtin's computation and answers its result; a byte string or number that cannot be
// allocated after all answers "Z" instead of ending the process.
template <typename Compute>
TermRef frame_answer(Compute compute) {
    try {
        return compute();
    } catch (const std::bad_alloc&) {
        return frame_fail();
    } catch (const std::length_error&) {
        return frame_fail();
    }
}
