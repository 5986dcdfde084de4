// Socket data-transfer bindings: sending and receiving bytes.
#include "builtins/runtime/socket_transfer.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kSocketTransferRows[] = {
    {"recv", 4, builtin_unbuilt},
    {"recvfrom", 6, builtin_unbuilt},
    {"send", 4, builtin_unbuilt},
    {"sendto", 6, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows socket_transfer_rows() {
    return kSocketTransferRows;
}
