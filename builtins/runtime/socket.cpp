// Socket bindings: creation, connection, options and descriptor sets.
#include "builtins/runtime/socket.h"

#include <cstring>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "numbers/integer.h"
#include "platform/socket_calls.h"

namespace {

// A descriptor set: a 32-bit count, 4 unused bytes, then 64 slots of 64-bit handles.
constexpr size_t kSetCountOffset = 0;
constexpr size_t kSetSlotsOffset = 8;
constexpr uint32_t kSetSlots = 64;

// A binding of a socket, an address and a 32-bit length, with an int result.
TermRef socket_address_length(TermRef application, int (*f)(int64_t, const void*, int32_t)) {
    return binding_call<AsInteger, AsAddress, AsCount32>(
        std::move(application), -1,
        [f](int64_t socket, void* address, int32_t length) { return f(socket, address, length); });
}

// A binding of a socket and one 32-bit number, with an int result.
TermRef socket_number(TermRef application, int (*f)(int64_t, int32_t)) {
    return binding_call<AsInteger, AsInt32>(
        std::move(application), [f](int64_t socket, int32_t number) { return f(socket, number); });
}

// An arity-0 constant: takes the bare atom of its name and answers the number.
TermRef constant(TermRef application, int64_t value) {
    application = TermRef();
    return term_from_int(value);
}

}  // namespace

TermRef builtin_socket(TermRef application) {
    return binding_call<AsInt32, AsInt32, AsInt32>(
        std::move(application), [](int32_t family, int32_t type, int32_t protocol) {
            return platform_socket(family, type, protocol);
        });
}

TermRef builtin_bind(TermRef application) {
    return socket_address_length(std::move(application), platform_bind);
}

TermRef builtin_connect(TermRef application) {
    return socket_address_length(std::move(application), platform_connect);
}

TermRef builtin_listen(TermRef application) {
    return socket_number(std::move(application), platform_listen);
}

TermRef builtin_accept(TermRef application) {
    return binding_call<AsInteger, AsAddress, AsAddress>(
        std::move(application), [](int64_t socket, void* address, void* length_cell) {
            // Only the low 32 bits of the accepted handle are answered, sign-extended.
            return int(int32_t(uint32_t(platform_accept(socket, address, length_cell))));
        });
}

TermRef builtin_getpeername(TermRef application) {
    return binding_call<AsInteger, AsAddress, AsAddress>(
        std::move(application), [](int64_t socket, void* address, void* length_cell) {
            return platform_getpeername(socket, address, length_cell);
        });
}

TermRef builtin_setsockopt(TermRef application) {
    return binding_call<AsInteger, AsInt32, AsInt32, AsAddress, AsCount32>(
        std::move(application), -1,
        [](int64_t socket, int32_t level, int32_t name, void* value, int32_t length) {
            return platform_setsockopt(socket, level, name, value, length);
        });
}

TermRef builtin_shutdown(TermRef application) {
    return socket_number(std::move(application), platform_shutdown);
}

TermRef builtin_closesocket(TermRef application) {
    // The handle is the low 32 bits, sign-extended: 2^32 - 1 closes the same as -1.
    return binding_call<AsInt32>(std::move(application),
                                 [](int32_t socket) { return platform_closesocket(socket); });
}

TermRef builtin_fd_set(TermRef application) {
    return binding_call<AsInteger, AsAddress>(
        std::move(application), [](int64_t socket, void* set) {
            if (!set) {
                binding_refuse(0);
                return;
            }
            char* bytes = static_cast<char*>(set);
            uint32_t count;
            std::memcpy(&count, bytes + kSetCountOffset, sizeof count);
            // Whatever the count says, no slot past the last is read.
            uint32_t members = count < kSetSlots ? count : kSetSlots;
            for (uint32_t i = 0; i < members; ++i) {
                int64_t slot;
                std::memcpy(&slot, bytes + kSetSlotsOffset + 8 * i, sizeof slot);
                if (slot == socket) return;
            }
            if (count >= kSetSlots) return;
            std::memcpy(bytes + kSetSlotsOffset + 8 * count, &socket, sizeof socket);
            ++count;
            std::memcpy(bytes + kSetCountOffset, &count, sizeof count);
        });
}

TermRef builtin_addrinfo(TermRef application) {
    // 48: the size of an address information record.
    return constant(std::move(application), 48);
}

TermRef builtin_af_unspec(TermRef application) {
    application = TermRef();
    return termref_from_text("0");
}

TermRef builtin_ai_passive(TermRef application) {
    // 1: the passive lookup flag, and the stream socket type, which share this function.
    return constant(std::move(application), 1);
}

namespace {

// clang-format off
const BuiltinRow kSocketRows[] = {
    {"accept", 3, builtin_accept},
    {"addrinfo", 0, builtin_addrinfo},
    {"af_unspec", 0, builtin_af_unspec},
    {"ai_passive", 0, builtin_ai_passive},
    {"bind", 3, builtin_bind},
    {"closesocket", 1, builtin_closesocket},
    {"connect", 3, builtin_connect},
    {"fd_set", 2, builtin_fd_set},
    {"getpeername", 3, builtin_getpeername},
    {"listen", 2, builtin_listen},
    {"setsockopt", 5, builtin_setsockopt},
    {"shutdown", 2, builtin_shutdown},
    // The stream type has the value of the passive flag, and the same function.
    {"sock_stream", 0, builtin_ai_passive},
    {"socket", 3, builtin_socket},
};
// clang-format on

}  // namespace

BuiltinRows socket_rows() {
    return kSocketRows;
}
