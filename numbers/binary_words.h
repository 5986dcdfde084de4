// The binary word form of a magnitude, shared by the word loops and the GMP kernels.
//
// A magnitude is held in 64-bit words, least significant word first, with no zero word at its
// top end, so zero is the empty vector and equal values are equal vectors. The words are GMP's
// limbs, so the kernels compute on them in place.
#pragma once

#include <cstdint>
#include <vector>

// A binary magnitude: 64-bit words, least significant word first.
using BinaryWords = std::vector<uint64_t>;

// Drops the zero words at the top of w, so that it is in the form above.
void binary_words_trim(BinaryWords& w);
