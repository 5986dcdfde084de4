// Bindings of the runtime library's descriptor reads and writes.
#include "builtins/runtime/io.h"

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/descriptors.h"

TermRef builtin_read(TermRef application) {
    return binding_call<AsInt32, AsAddress, AsCount32>(
        std::move(application), -1, [](int fd, void* buffer, int32_t count) {
            // A count of no bytes touches no buffer.
            if (!buffer && count > 0) return binding_refuse(-1);
            return platform_read(fd, buffer, static_cast<uint32_t>(count));
        });
}

TermRef builtin_write(TermRef application) {
    return binding_call<AsInt32, AsSourceBuffer, AsCount32>(
        std::move(application), -1, [](int fd, SourceBuffer source, int32_t count) {
            if (!source.address && count > 0) return binding_refuse(-1);
            if (binding_beyond_value(source, 1, uint32_t(count))) return binding_refuse(-1);
            return platform_write(fd, source.address, static_cast<uint32_t>(count));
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
