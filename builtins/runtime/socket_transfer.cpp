// Socket data-transfer bindings: sending and receiving bytes.
#include "builtins/runtime/socket_transfer.h"

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/socket_calls.h"

TermRef builtin_send(TermRef application) {
    return binding_call<AsInteger, AsSourceBuffer, AsCount32, AsInt32>(
        std::move(application), -1,
        [](int64_t socket, SourceBuffer buffer, int32_t length, int32_t flags) {
            if (binding_beyond_value(buffer, 1, uint32_t(length))) return binding_refuse(-1);
            return platform_send(socket, buffer.address, length, flags);
        });
}

TermRef builtin_sendto(TermRef application) {
    return binding_call<AsInteger, AsSourceBuffer, AsCount32, AsInt32, AsAddress, AsCount32>(
        std::move(application), -1,
        [](int64_t socket, SourceBuffer buffer, int32_t length, int32_t flags, void* address,
           int32_t address_length) {
            if (binding_beyond_value(buffer, 1, uint32_t(length))) return binding_refuse(-1);
            return platform_sendto(socket, buffer.address, length, flags, address, address_length);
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

// The number in each row equals the count of converters in its builtin, such as 6 for sendto;
// change both together.
BuiltinRows socket_transfer_rows() {
    return kSocketTransferRows;
}
