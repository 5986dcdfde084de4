// Reading a short integer atom straight from its cell, for the word-sized arithmetic paths.
#pragma once

#include <cstddef>
#include <cstdint>

#include "term/term.h"

// Magnitudes of at most 18 digits are below 10^18, so two of them add, subtract and compare in
// a signed 64-bit word without overflow.
inline constexpr size_t kSmallIntegerDigits = 18;

// True, with its value, when the cell is an integer atom of at most 18 digits after an optional
// sign mark: "0", "1" to "9" then digits, or "0" then such a magnitude (its negative). False for
// every other cell: pairs, "00..." (exact numbers), "K"-initial atoms, other bytes, texts with an
// inner NUL and longer numbers, which the general path reads.
inline bool number_small_atom(const Term* c, int64_t* value) {
    if (!term_header_is_atom(c)) return false;
    const char* s = term_text_cell(c);
    bool negative = s[0] == '0' && s[1] != '\0';
    const char* d = s + (negative ? 1 : 0);
    int64_t v = 0;
    size_t n = 0;
    for (; d[n]; ++n) {
        if (n == kSmallIntegerDigits || d[n] < '0' || d[n] > '9') return false;
        v = v * 10 + (d[n] - '0');
    }
    // "00..." is exact, and "" or "0" followed by a zero is no integer text.
    if (n == 0 || (negative && d[0] == '0')) return false;
    // A text with an inner NUL byte is longer than its first run of digits; the length of a
    // short atom is cached in its header.
    if (n + (negative ? 1 : 0) != term_cache(c)) return false;
    *value = negative ? -v : v;
    return true;
}
