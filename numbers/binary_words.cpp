// The binary word form of a magnitude, shared by the word loops and the GMP kernels.
#include "numbers/binary_words.h"

void binary_words_trim(BinaryWords& w) {
    while (!w.empty() && w.back() == 0) w.pop_back();
}
