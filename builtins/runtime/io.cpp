// Bindings of the runtime library's descriptor reads and writes.
#include "builtins/runtime/io.h"

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/descriptors.h"

TermRef builtin_read(TermRef application) {
    ErrnoKeeper keep;
    TermRef descriptor = frame_argument(application, 1, 3);
    TermRef buffer = frame_argument(application, 2, 3);
    TermRef count = frame_argument(application, 3, 3);
    if (!binding_is_integer(descriptor) || !binding_is_integer(buffer) ||
        !binding_is_integer(count))
        return frame_fail();
    int fd = binding_int32(descriptor);
    void* target = binding_address(buffer);
    uint32_t n = static_cast<uint32_t>(binding_int32(count));
    keep.before_call();
    int result = platform_read(fd, target, n);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_write(TermRef application) {
    ErrnoKeeper keep;
    TermRef descriptor = frame_argument(application, 1, 3);
    TermRef buffer = frame_argument(application, 2, 3);
    TermRef count = frame_argument(application, 3, 3);
    if (!binding_is_integer(descriptor) || !binding_is_text(buffer) || !binding_is_integer(count))
        return frame_fail();
    int fd = binding_int32(descriptor);
    TextArgument source = binding_text(std::move(buffer));
    uint32_t n = static_cast<uint32_t>(binding_int32(count));
    keep.before_call();
    int result = platform_write(fd, source.address, n);
    keep.after_call();
    return binding_int_result(result);
}
