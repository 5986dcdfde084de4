// The 64-digit alphabet of raw-atom lengths and position codes.
//
// "_abcdefghijklmnopqrustvwzxy0123456789ABCDEFGHIJKLMNOPQRUSTVWZXY~": "_" is 0
// and "~" is 63. The letters are not in alphabetical order (r u s t v w z x y).
#pragma once

#include <cstdint>

inline constexpr char kDigitAlphabet[] =
    "_abcdefghijklmnopqrustvwzxy0123456789ABCDEFGHIJKLMNOPQRUSTVWZXY~";

// Value 0..63 of a digit character, or -1 for a byte that is not a digit.
inline int digit_value_or_minus(unsigned char c) {
    struct Table {
        signed char v[256];
        constexpr Table() : v() {
            for (int i = 0; i < 256; ++i) v[i] = -1;
            for (int i = 0; i < 64; ++i)
                v[static_cast<unsigned char>(kDigitAlphabet[i])] = static_cast<signed char>(i);
        }
    };
    static constexpr Table table;
    return table.v[c];
}
