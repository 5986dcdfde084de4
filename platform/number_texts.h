// Number texts read into the 32-bit long that programs for vor expect.
//
// The runtime those programs were written for has a 32-bit long, so its
// strtol clamps to the 32-bit range where glibc's 64-bit long would not, and
// atoi and atol saturate the same way.
#pragma once

#include <cstdint>

// Takes a NUL-terminated number text, an end cell (null for none) and a base;
// answers the value as strtol reads it, clamped to the 32-bit range with
// ERANGE when it lies outside. The end cell gets the address of the first
// byte not converted, as strtol stores it.
int32_t platform_strtol(const char* text, char** end, int base);
