// Random decimal magnitudes for the number benchmarks.
#pragma once

#include <random>
#include <string>

// n random decimal digits, the first not zero.
inline std::string random_digits(std::mt19937_64& rng, size_t n) {
    std::string s(1, char('1' + rng() % 9));
    while (s.size() < n) s.push_back(char('0' + rng() % 10));
    return s;
}
