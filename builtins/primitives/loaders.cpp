// Run-time program loading: checking, defining and evaluating program text.
#include "builtins/primitives/loaders.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kLoadersRows[] = {
    {"load", 1, builtin_unbuilt},
    {"road", 1, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows loaders_rows() {
    return kLoadersRows;
}
