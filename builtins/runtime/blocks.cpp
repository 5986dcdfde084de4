// Memory-block bindings: heap blocks, byte operations and number texts.
#include "builtins/runtime/blocks.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kBlocksRows[] = {
    {"atof", 1, builtin_unbuilt},
    {"atoi", 1, builtin_unbuilt},
    {"atol", 1, builtin_unbuilt},
    {"bzero", 2, builtin_unbuilt},
    {"calloc", 2, builtin_unbuilt},
    {"free", 1, builtin_unbuilt},
    {"malloc", 1, builtin_unbuilt},
    {"memchr", 3, builtin_unbuilt},
    {"memcmp", 3, builtin_unbuilt},
    {"memcpy", 3, builtin_unbuilt},
    {"memmove", 3, builtin_unbuilt},
    {"memset", 3, builtin_unbuilt},
    {"realloc", 2, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows blocks_rows() {
    return kBlocksRows;
}
