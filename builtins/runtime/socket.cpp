// Socket bindings: creation, connection, options and descriptor sets.
#include "builtins/runtime/socket.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kSocketRows[] = {
    {"accept", 3, builtin_unbuilt},
    {"addrinfo", 0, builtin_unbuilt},
    {"af_unspec", 0, builtin_unbuilt},
    {"ai_passive", 0, builtin_unbuilt},
    {"bind", 3, builtin_unbuilt},
    {"closesocket", 1, builtin_unbuilt},
    {"connect", 3, builtin_unbuilt},
    {"fd_set", 2, builtin_unbuilt},
    {"getpeername", 3, builtin_unbuilt},
    {"listen", 2, builtin_unbuilt},
    {"setsockopt", 5, builtin_unbuilt},
    {"shutdown", 2, builtin_unbuilt},
    {"sock_stream", 0, builtin_unbuilt},
    {"socket", 3, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows socket_rows() {
    return kSocketRows;
}
