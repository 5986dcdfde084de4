// Bindings of the runtime library's descriptor reads and writes.
#include "builtins/runtime/io.h"

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/descriptors.h"

// Passes descriptor reads and writes to the platform layer through binding_call: a read fills
// memory the program names by address, while a write takes its bytes from a text argument, kept
// alive during the call.
TermRef builtin_read(TermRef application) {
    return binding_call<AsInt32, AsAddress, AsInt32>(
        std::move(application), [](int fd, void* buffer, int32_t count) {
            // The count's 32 bits are reread as unsigned, so -1 becomes 4294967295.
            return platform_read(fd, buffer, static_cast<uint32_t>(count));
        });
}

TermRef builtin_write(TermRef application) {
    return binding_call<AsInt32, AsText, AsInt32>(
        std::move(application), [](int fd, const char* source, int32_t count) {
            return platform_write(fd, source, static_cast<uint32_t>(count));
        });
}

namespace {

// clang-format off
const BuiltinRow kIoRows[] = {
    {"read", 3, builtin_read},
    {"write", 3, builtin_write},
};
// clang-format on

}  // namespace

BuiltinRows io_rows() {
    return kIoRows;
}
