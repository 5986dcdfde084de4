// Character-class bindings: tests and conversions of character codes.
#include "builtins/runtime/ctype.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kCtypeRows[] = {
    {"isalnum", 1, builtin_unbuilt},
    {"isalpha", 1, builtin_unbuilt},
    {"isascii", 1, builtin_unbuilt},
    {"isblank", 1, builtin_unbuilt},
    {"isdigit", 1, builtin_unbuilt},
    {"isgraph", 1, builtin_unbuilt},
    {"islower", 1, builtin_unbuilt},
    {"isprint", 1, builtin_unbuilt},
    {"ispunct", 1, builtin_unbuilt},
    {"isspace", 1, builtin_unbuilt},
    {"isupper", 1, builtin_unbuilt},
    {"toascii", 1, builtin_unbuilt},
    {"tolower", 1, builtin_unbuilt},
    {"toupper", 1, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows ctype_rows() {
    return kCtypeRows;
}
