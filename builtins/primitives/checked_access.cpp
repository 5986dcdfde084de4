// Checked fixed-width access to the bytes of texts and raw values.
#include "builtins/primitives/checked_access.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kCheckedAccessRows[] = {
    {"rech", 2, builtin_unbuilt},
    {"reci", 2, builtin_unbuilt},
    {"recj", 2, builtin_unbuilt},
    {"reck", 2, builtin_unbuilt},
    {"recl", 3, builtin_unbuilt},
    {"recm", 3, builtin_unbuilt},
    {"recn", 3, builtin_unbuilt},
    {"reco", 3, builtin_unbuilt},
    {"relh", 2, builtin_unbuilt},
    {"reli", 2, builtin_unbuilt},
    {"relj", 2, builtin_unbuilt},
    {"relk", 2, builtin_unbuilt},
    {"rell", 3, builtin_unbuilt},
    {"relm", 3, builtin_unbuilt},
    {"reln", 3, builtin_unbuilt},
    {"relo", 3, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows checked_access_rows() {
    return kCheckedAccessRows;
}
