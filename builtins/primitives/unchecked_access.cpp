// Unchecked fixed-width access inside text and raw atoms, in place.
#include "builtins/primitives/unchecked_access.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kUncheckedAccessRows[] = {
    {"redh", 2, builtin_unbuilt},
    {"redi", 2, builtin_unbuilt},
    {"redj", 2, builtin_unbuilt},
    {"redk", 2, builtin_unbuilt},
    {"redl", 3, builtin_unbuilt},
    {"redm", 3, builtin_unbuilt},
    {"redn", 3, builtin_unbuilt},
    {"redo", 3, builtin_unbuilt},
    {"remh", 2, builtin_unbuilt},
    {"remi", 2, builtin_unbuilt},
    {"remj", 2, builtin_unbuilt},
    {"remk", 2, builtin_unbuilt},
    {"reml", 3, builtin_unbuilt},
    {"remm", 3, builtin_unbuilt},
    {"remn", 3, builtin_unbuilt},
    {"remo", 3, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows unchecked_access_rows() {
    return kUncheckedAccessRows;
}
