// Process memory access: reads and writes at integer addresses, and term addresses.
#include "builtins/primitives/memory.h"

#include <cstring>
#include <string>
#include <vector>

#include "builtins/primitives/frame.h"
#include "numbers/integer.h"
#include "term/raw.h"

namespace {

// The address of an unsigned read: the magnitude of the integer, modulo 2^64.
bool read_address(const TermRef& argument, uint64_t* address) {
    int64_t value;
    if (!frame_integer_argument(argument, &value)) return false;
    *address = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    return true;
}

// (refh..refk address): the width's bytes at address, zero-extended.
template <size_t Width>
TermRef peek(TermRef application) {
    uint64_t address;
    if (!read_address(frame_argument(application, 1, 1), &address)) return frame_fail();
    uint64_t value = 0;
    std::memcpy(&value, reinterpret_cast<const void*>(address), Width);
    return term_from_uint64(value);
}

template <size_t Width>
TermRef poke(TermRef application) {
    int64_t address, value;
    if (!frame_integer_argument(frame_argument(application, 1, 2), &address)) return frame_fail();
    if (!frame_integer_argument(frame_argument(application, 2, 2), &value)) return frame_fail();
    // The low bytes of the value are its first bytes on this little-endian machine.
    std::memcpy(reinterpret_cast<void*>(uint64_t(address)), &value, Width);
    return frame_unit();
}

// The cells that leak keeps alive: the reference each call adds is never released, and this
// list keeps them reachable, so a leak checker sees them as held, not lost.
std::vector<Term*>& leaked_cells() {
    static std::vector<Term*>* cells = new std::vector<Term*>();
    return *cells;
}

}  // namespace

TermRef memory_poke_u8(TermRef application) {
    return poke<1>(std::move(application));
}

TermRef memory_poke_u16(TermRef application) {
    return poke<2>(std::move(application));
}

TermRef memory_poke_u32(TermRef application) {
    return poke<4>(std::move(application));
}

TermRef memory_poke_u64(TermRef application) {
    return poke<8>(std::move(application));
}

TermRef builtin_refh(TermRef application) {
    return peek<1>(std::move(application));
}

TermRef builtin_refi(TermRef application) {
    return peek<2>(std::move(application));
}

TermRef builtin_refj(TermRef application) {
    return peek<4>(std::move(application));
}

TermRef builtin_refk(TermRef application) {
    return peek<8>(std::move(application));
}

TermRef builtin_refl(TermRef application) {
    return memory_poke_u8(std::move(application));
}

TermRef builtin_refm(TermRef application) {
    return memory_poke_u16(std::move(application));
}

TermRef builtin_refn(TermRef application) {
    return memory_poke_u32(std::move(application));
}

TermRef builtin_refo(TermRef application) {
    return memory_poke_u64(std::move(application));
}

// (copy value address): the value's bytes at address, no NUL after them.
TermRef builtin_copy(TermRef application) {
    int64_t address;
    if (!frame_integer_argument(frame_argument(application, 2, 2), &address)) return frame_fail();
    TermRef value = frame_argument(application, 1, 2);
    char kind = frame_kind(value);
    if (kind == 'w') return frame_fail();
    // A number with no number text has no bytes to write.
    if ((kind == 'i' || kind == 'o') && !frame_number_is_well_formed(value)) return frame_fail();
    void* target = reinterpret_cast<void*>(uint64_t(address));
    if (kind == 'e') {
        // The double's 8 bytes as the real atom holds them, after its blank.
        std::memcpy(target, term_text_cell(value.get()) + 1, 8);
        return frame_unit();
    }
    return frame_answer([&] {
        std::string bytes = frame_value_bytes(value);
        if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
        return frame_unit();
    });
}

// (post address length): a raw value of the length bytes at address.
TermRef builtin_post(TermRef application) {
    int64_t address, length;
    if (!frame_integer_argument(frame_argument(application, 1, 2), &address)) return frame_fail();
    if (!frame_integer_argument(frame_argument(application, 2, 2), &length)) return frame_fail();
    // A negative length names no byte string.
    if (length < 0 || !frame_size_fits(uint64_t(length))) return frame_fail();
    return frame_answer([&] {
        std::string bytes(size_t(length), '\0');
        if (length > 0) std::memcpy(bytes.data(), reinterpret_cast<const void*>(uint64_t(address)), size_t(length));
        return make_raw_atom(std::move(bytes));
    });
}

// (leak x): the address of x's cell, which keeps one reference for the rest of the process.
TermRef builtin_leak(TermRef application) {
    TermRef value = frame_argument(application, 1, 1);
    Term* cell = value.get();
    term_retain(cell);
    leaked_cells().push_back(cell);
    return term_from_int(int64_t(reinterpret_cast<intptr_t>(cell)));
}

namespace {

// clang-format off
const BuiltinRow kMemoryRows[] = {
    {"copy", 2, builtin_copy},
    {"leak", 1, builtin_leak},
    {"post", 2, builtin_post},
    {"refh", 1, builtin_refh},
    {"refi", 1, builtin_refi},
    {"refj", 1, builtin_refj},
    {"refk", 1, builtin_refk},
    {"refl", 2, builtin_refl},
    {"refm", 2, builtin_refm},
    {"refn", 2, builtin_refn},
    {"refo", 2, builtin_refo},
};
// clang-format on

}  // namespace

BuiltinRows memory_rows() {
    return kMemoryRows;
}
