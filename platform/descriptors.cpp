// Reads and writes on descriptors with the 32-bit counts programs pass.
#include "platform/descriptors.h"

#include <unistd.h>

#include <cerrno>

int platform_read(int descriptor, void* buffer, uint32_t count) {
    // The answer is an int, so a count it cannot report is refused up front.
    if (count > uint32_t(INT32_MAX)) {
        errno = EINVAL;
        return -1;
    }
    return int(::read(descriptor, buffer, count));
}

int platform_write(int descriptor, const void* buffer, uint32_t count) {
    if (count > uint32_t(INT32_MAX)) {
        errno = EINVAL;
        return -1;
    }
    return int(::write(descriptor, buffer, count));
}
