// How much memory the machine can give this process.
#pragma once

#include <cstdint>

// Takes nothing; answers the bytes of memory the process can hope to allocate: the machine's
// memory and swap, lowered to the address-space and data-size limits when those are set. The
// figure is read once and kept.
uint64_t platform_memory_bytes();
