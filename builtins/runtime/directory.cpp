// Directory-listing bindings: opening, reading and closing directory streams.
#include "builtins/runtime/directory.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kDirectoryRows[] = {
    {"closedir", 1, builtin_unbuilt},
    {"dirent", 0, builtin_unbuilt},
    {"opendir", 1, builtin_unbuilt},
    {"readdir", 1, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows directory_rows() {
    return kDirectoryRows;
}
