// Element replacement: one byte or bit of a value, in place when nothing else holds it.
#include "builtins/primitives/replace.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kReplaceRows[] = {
    {"cork", 3, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows replace_rows() {
    return kReplaceRows;
}
