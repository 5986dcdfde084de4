// The pseudo-random generator whose sequence programs expect from rand.
#pragma once

#include <cstdint>

// 32767: the largest value platform_rand answers.
constexpr int kRandMax = 32767;

// Takes a seed; the next platform_rand starts the sequence of that seed.
void platform_srand(uint32_t seed);

// Takes nothing; answers the next value of the sequence, 0 to kRandMax. Seed 1,
// which is also the state at start, gives 41, 18467, 6334, 26500, 19169, ...
int platform_rand();
