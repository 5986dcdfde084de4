// Name and address bindings: resolution, address texts and byte order.
#include "builtins/runtime/netdb.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kNetdbRows[] = {
    {"freeaddrinfo", 1, builtin_unbuilt},
    {"gai_strerror", 1, builtin_unbuilt},
    {"getaddrinfo", 4, builtin_unbuilt},
    {"gethostname", 2, builtin_unbuilt},
    {"getnameinfo", 7, builtin_unbuilt},
    {"htonl", 1, builtin_unbuilt},
    {"htons", 1, builtin_unbuilt},
    {"inet_ntop", 4, builtin_unbuilt},
    {"inet_pton", 3, builtin_unbuilt},
    {"ntohl", 1, builtin_unbuilt},
    {"ntohs", 1, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows netdb_rows() {
    return kNetdbRows;
}
