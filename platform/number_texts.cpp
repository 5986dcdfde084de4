// Number texts read into the 32-bit long that programs for vor expect.
#include "platform/number_texts.h"

#include <cerrno>
#include <cstdlib>

int32_t platform_strtol(const char* text, char** end, int base) {
    long value = std::strtol(text, end, base);
    if (value > INT32_MAX) {
        errno = ERANGE;
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        errno = ERANGE;
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}
