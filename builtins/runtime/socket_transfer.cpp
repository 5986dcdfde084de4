// Socket data-transfer bindings: sending and receiving bytes.
#include "builtins/runtime/socket_transfer.h"

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/socket_calls.h"

TermRef builtin_send(TermRef application) {
    return binding_call<AsInteger, AsText, AsCount32, AsInt32>(
        std::move(application), -1,
        [](int64_t socket, const char* buffer, int32_t length, int32_t flags) {
            return platform_send(socket, buffer, length, flags);
        });
}

TermRef builtin_sendto(TermRef application) {
    return binding_call<AsInteger, AsText, AsCount32, AsInt32, AsAddress, AsCount32>(
        std::move(application), -1,
        [](int64_t socket, const char* buffer, int32_t length, int32_t flags, void* address,
           int32_t address_length) {
            return platform_sendto(socket, buffer, length, flags, address, address_length);
        });
}

TermRef builtin_recv(TermRef application) {
    return binding_call<AsInteger, AsAddress, AsCount32, AsInt32>(
        std::move(application), -1,
        [](int64_t socket, void* buffer, int32_t length, int32_t flags) {
            return platform_recv(socket, buffer, length, flags);
        });
}

TermRef builtin_recvfrom(TermRef application) {
    return binding_call<AsInteger, AsAddress, AsCount32, AsInt32, AsAddress, AsAddress>(
        std::move(application), -1,
        [](int64_t socket, void* buffer, int32_t length, int32_t flags, void* address,
           void* length_cell) {
            return platform_recvfrom(socket, buffer, length, flags, address, length_cell);
        });
}

namespace {

// clang-format off
const BuiltinRow kSocketTransferRows[] = {
    {"recv", 4, builtin_recv},
    {"recvfrom", 6, builtin_recvfrom},
    {"send", 4, builtin_send},
    {"sendto", 6, builtin_sendto},
};
// clang-format on

}  // namespace

BuiltinRows socket_transfer_rows() {
    return kSocketTransferRows;
}
