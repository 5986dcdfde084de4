// Process memory access: reads and writes at integer addresses, and term addresses.
#include "builtins/primitives/memory.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kMemoryRows[] = {
    {"copy", 2, builtin_unbuilt},
    {"leak", 1, builtin_unbuilt},
    {"post", 2, builtin_unbuilt},
    {"refh", 1, builtin_unbuilt},
    {"refi", 1, builtin_unbuilt},
    {"refj", 1, builtin_unbuilt},
    {"refk", 1, builtin_unbuilt},
    {"refl", 2, builtin_unbuilt},
    {"refm", 2, builtin_unbuilt},
    {"refn", 2, builtin_unbuilt},
    {"refo", 2, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows memory_rows() {
    return kMemoryRows;
}
