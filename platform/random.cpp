// The pseudo-random generator whose sequence programs expect from rand.
#include "platform/random.h"

namespace {

// The generator's state; 1 at start, as after srand(1).
uint32_t& state() {
    static uint32_t s = 1;
    return s;
}

}  // namespace

void platform_srand(uint32_t seed) {
    state() = seed;
}

int platform_rand() {
    // A linear congruential step modulo 2^32 (the unsigned wrap); the answer is bits 16 to 30.
    uint32_t& s = state();
    s = s * 214013u + 2531011u;
    return static_cast<int>((s >> 16) & 0x7fff);
}
