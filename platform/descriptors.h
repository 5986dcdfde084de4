// Reads and writes on descriptors with the 32-bit counts programs pass.
#pragma once

#include <cstdint>

// Takes a descriptor, a buffer and a byte count; reads up to count bytes into
// the buffer and answers how many, 0 at end of file, or -1 with errno set. A
// count above 2^31 - 1 (a negative count cut to 32 bits) answers -1 with EINVAL.
int platform_read(int descriptor, void* buffer, uint32_t count);

// Takes a descriptor, a buffer and a byte count; writes up to count bytes and
// answers how many, or -1 with errno set (EPIPE for a closed pipe). A count
// above 2^31 - 1 answers -1 with EINVAL.
int platform_write(int descriptor, const void* buffer, uint32_t count);
