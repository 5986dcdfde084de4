// Time bindings: the calendar time, its broken-down form and its texts.
#include "builtins/runtime/time.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kTimeRows[] = {
    {"asctime", 1, builtin_unbuilt},
    {"ctime", 1, builtin_unbuilt},
    {"difftime", 2, builtin_unbuilt},
    {"gmtime", 1, builtin_unbuilt},
    {"localtime", 1, builtin_unbuilt},
    {"mktime", 1, builtin_unbuilt},
    {"strftime", 4, builtin_unbuilt},
    {"time", 1, builtin_unbuilt},
    {"time_t", 0, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows time_rows() {
    return kTimeRows;
}
