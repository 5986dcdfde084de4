// Argument and result forms shared by the runtime-library bindings.
//
// A binding reads every argument of its application, tests each against its
// form in argument order (answering "Z" at the first that fails, before any
// runtime call), converts them to machine values, calls the runtime once and
// makes the result in its form. Handles, blocks and records are plain integers
// passed on untested. A count of bytes that is negative never reaches the
// runtime: the binding answers its failure value with EINVAL instead, and so
// does a count beyond the bytes of a value given as a buffer.
//
// errno as the program reads it is the one the runtime call set: an
// ErrnoKeeper, declared first in a binding, hides every change that the
// binding's own work (reading, flattening, making the result) makes to it.
#pragma once

#include <array>
#include <cerrno>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "builtins/primitives/frame.h"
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

// --- Argument forms for binding_call ---
//
// A form pairs an argument test with its conversion: `test` takes the argument
// (it stays with the caller) and answers whether it has the form; `take`
// answers the machine value the runtime receives for an argument that passed,
// and may put a handle in `argument` that keeps that value alive.

// An integer, as its signed 64-bit value.
struct AsInteger {
    static bool test(const TermRef& argument) { return binding_is_integer(argument); }
    static int64_t take(TermRef& argument) { return binding_int(argument); }
};
// An integer, as its low 32 bits taken as signed.
struct AsInt32 {
    static bool test(const TermRef& argument) { return binding_is_integer(argument); }
    static int32_t take(TermRef& argument) { return binding_int32(argument); }
};
// An integer, as the address it stands for.
struct AsAddress {
    static bool test(const TermRef& argument) { return binding_is_integer(argument); }
    static void* take(TermRef& argument) { return binding_address(argument); }
};
// A natural, as its 64-bit value.
struct AsNatural {
    static bool test(const TermRef& argument) { return binding_is_natural(argument); }
    static int64_t take(TermRef& argument) { return binding_int(argument); }
};
// A real, as its double.
struct AsReal {
    static bool test(const TermRef& argument) { return binding_is_real(argument); }
    static double take(TermRef& argument) { return binding_real(argument); }
};
// A text, as the address of its bytes; `argument` becomes the holder of them.
struct AsText {
    static bool test(const TermRef& argument) { return binding_is_text(argument); }
    static const char* take(TermRef& argument) {
        TextArgument text = binding_text(std::move(argument));
        argument = std::move(text.holder);
        return text.address;
    }
};

// A buffer that the runtime reads a counted span of, given as a text argument: its address
// and the bytes readable there. A value (a raw value's payload, a text atom's stored text, a
// text made of pieces once joined) holds its own bytes and the NUL that ends them, and not
// one more: the cell's neighbours are vor's own memory. An integer is the program's own
// memory, whose size vor cannot know.
struct SourceBuffer {
    const char* address;
    uint64_t available;
};

// available for an integer address: no bound is known.
inline constexpr uint64_t kBindingUnbounded = UINT64_MAX;

// A text argument as a source buffer; `argument` becomes the holder of its bytes.
struct AsSourceBuffer {
    static bool test(const TermRef& argument) { return binding_is_text(argument); }
    static SourceBuffer take(TermRef& argument);
};

// True when a request of `count` elements of `size` bytes (the product taken without
// overflow) reaches beyond the bytes of a value. An integer address refuses nothing.
bool binding_beyond_value(const SourceBuffer& source, uint64_t size, uint64_t count);

// A count or size of bytes that the runtime reads or writes, in the form Form: an integer
// passed whole, its low 32 bits, or a natural. A count that is negative as the runtime
// receives it would be read as a huge unsigned size and run past every buffer, so
// binding_call refuses it before the call, as the runtime refuses a null address.
template <typename Form>
struct Counted : Form {
    static bool negative(const TermRef& argument) {
        using Value = decltype(Form::take(std::declval<TermRef&>()));
        return static_cast<Value>(binding_int(argument)) < 0;
    }
};
using AsCount = Counted<AsInteger>;
using AsCount32 = Counted<AsInt32>;
using AsNaturalCount = Counted<AsNatural>;

// True for a count form, whose argument binding_call tests for a negative value.
template <typename Form>
concept BindingCountForm = requires(const TermRef& argument) {
    Form::negative(argument);
};

// True when the argument is a count that binding_call refuses.
template <typename Form>
bool binding_count_refused(const TermRef& argument) {
    if constexpr (BindingCountForm<Form>)
        return Form::negative(argument);
    else
        return false;
}

// The runtime checks the addresses it must read or fill and answers a null one
// with its failure value and EINVAL, where glibc would fault, and so it answers
// a span beyond a value's bytes: takes that failure value, sets errno and
// answers it.
template <typename Value>
Value binding_refuse(Value failure) {
    errno = EINVAL;
    return failure;
}

// 2147483647: the comparison value the runtime answers when it cannot compare.
inline constexpr int kBindingCannotCompare = 2147483647;

// The result term of a runtime result: an int, a 64-bit value, an unsigned
// 64-bit value, a real, or a pointer as its address.
template <typename Result>
TermRef binding_result(Result value) {
    if constexpr (std::is_same_v<Result, int>)
        return binding_int_result(value);
    else if constexpr (std::is_same_v<Result, int64_t>)
        return binding_int64_result(value);
    else if constexpr (std::is_same_v<Result, uint64_t>)
        return binding_uint64_result(value);
    else if constexpr (std::is_same_v<Result, double>)
        return binding_real_result(value);
    else if constexpr (std::is_pointer_v<Result>)
        return binding_int64_result(static_cast<int64_t>(reinterpret_cast<intptr_t>(value)));
    else
        static_assert(sizeof(Result) == 0, "a runtime result with no result form");
}

// The failure value of a binding without counts, which never refuses one.
struct BindingNoCounts {};

// Takes a builtin's application (owned) whose arguments have the given forms,
// in order. Answers "Z" when an argument fails its form's test. A binding with
// count arguments gives its failure value: when a count is negative, it answers
// that value in the call's result form with errno EINVAL and calls nothing.
// Else calls `call` once with the converted arguments, the program's errno in
// place, and answers the call's result in its form (the unit for none). errno
// afterwards is the one the call left.
template <typename... Forms, typename Failure, typename Call>
TermRef binding_call(TermRef application, Failure failure, Call call) {
    constexpr bool counts = (BindingCountForm<Forms> || ...);
    static_assert(counts == !std::is_same_v<Failure, BindingNoCounts>,
                  "a binding gives a failure value exactly when it takes a count");
    ErrnoKeeper keep;
    // Declared after the keeper, so the application (and any cell its release
    // frees) is gone before the program's errno is put back.
    TermRef held = std::move(application);
    constexpr int n = sizeof...(Forms);
    return [&]<std::size_t... K>(std::index_sequence<K...>) {
        std::array<TermRef, n> arguments{frame_argument(held, int(K) + 1, n)...};
        if (!(Forms::test(arguments[K]) && ...)) return frame_fail();
        using Values = std::tuple<decltype(Forms::take(arguments[K]))...>;
        using Result = decltype(std::apply(call, std::declval<Values&>()));
        if constexpr (counts) {
            if ((binding_count_refused<Forms>(arguments[K]) || ...)) {
                keep.value = EINVAL;
                return binding_result(static_cast<Result>(failure));
            }
        }
        // A braced list converts the arguments in their order.
        Values values{Forms::take(arguments[K])...};
        keep.before_call();
        if constexpr (std::is_void_v<Result>) {
            std::apply(call, values);
            keep.after_call();
            return frame_unit();
        } else {
            Result result = std::apply(call, values);
            keep.after_call();
            return binding_result(result);
        }
    }
    (std::index_sequence_for<Forms...>{});
}

// The same for a binding without counts.
template <typename... Forms, typename Call>
TermRef binding_call(TermRef application, Call call) {
    return binding_call<Forms...>(std::move(application), BindingNoCounts{}, std::move(call));
}
