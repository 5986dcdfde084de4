// String bindings: NUL-terminated texts measured, compared, copied, searched and converted.
#include "builtins/runtime/string.h"

#include "builtins/primitives/frame.h"

namespace {

// Not built yet: every row points at the placeholder.
// clang-format off
const BuiltinRow kStringRows[] = {
    {"strcasecmp", 2, builtin_unbuilt},
    {"strcat", 2, builtin_unbuilt},
    {"strchr", 2, builtin_unbuilt},
    {"strcmp", 2, builtin_unbuilt},
    {"strcpy", 2, builtin_unbuilt},
    {"strdup", 1, builtin_unbuilt},
    {"strerror", 1, builtin_unbuilt},
    {"strlen", 1, builtin_unbuilt},
    {"strncasecmp", 3, builtin_unbuilt},
    {"strncat", 3, builtin_unbuilt},
    {"strncmp", 3, builtin_unbuilt},
    {"strncpy", 3, builtin_unbuilt},
    {"strnlen", 2, builtin_unbuilt},
    {"strpbrk", 2, builtin_unbuilt},
    {"strrchr", 2, builtin_unbuilt},
    {"strspn", 2, builtin_unbuilt},
    {"strstr", 2, builtin_unbuilt},
    {"strtod", 2, builtin_unbuilt},
    {"strtok", 2, builtin_unbuilt},
    {"strtok_r", 3, builtin_unbuilt},
    {"strtol", 3, builtin_unbuilt},
    {"strtoul", 3, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows string_rows() {
    return kStringRows;
}
