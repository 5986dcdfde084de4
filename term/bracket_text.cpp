// Bracket texts: the character table and the element operations.
#include "term/bracket_text.h"

#include <utility>

#include "term/digits.h"
#include "term/fail.h"

namespace {

// The 94 printable notation characters in their notation order: the 64 digits,
// then the operator characters, the quoting characters, the other brackets and
// the square brackets.
std::string notation_order() {
    return std::string(kDigitAlphabet) + "!@#$%^&*<>-|+/=" + "\\.`'\":;?" + "(){}," + "[]";
}

// Mode and notation character of entry k of the 256 notation entries.
std::pair<int, char> notation_entry(int k) {
    static const std::string p = notation_order();
    if (k <= 36) return {2, p[27 + k]};
    if (k <= 51) return {2, p[64 + (k - 37)]};
    if (k == 52) return {2, '_'};
    if (k <= 144) return {3, p[k - 53]};
    if (k <= 238) return {1, p[k - 145]};
    if (k <= 245) return {2, "[](){},"[k - 239]};
    if (k <= 247) return {3, "[]"[k - 246]};
    return {2, p[79 + (k - 248)]};
}

// Mode-2 byte of a character, or -1 when the character has none.
int mode2_byte(unsigned char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'I') return c - 'A' + 1;
    if (c == 'J') return 0;
    if (c >= 'K' && c <= 'Z') return c - 'K' + 11;
    if (c >= '0' && c <= '9') return c - '0' + 151;
    // Bytes 127 to 150 in the order of these characters.
    static const std::string high = "~!@#$%^&*<>-|+/=\\.`'\":;?";
    size_t at = high.find(static_cast<char>(c));
    if (at != std::string::npos) return int(127 + at);
    switch (c) {
        case '(': return 27;
        case ')': return 28;
        case '{': return 29;
        case '}': return 30;
        case '[': return 31;
        case '_': return 32;
        case ']': return 255;
        case ',': return 10;
        default: return -1;
    }
}

// Start of the last element, reading the text in place so that a long text is
// neither copied nor scanned beyond its last element.
size_t last_start(const std::string& text) {
    VOR_ASSERT(text.size() > 2);
    size_t i = text.size() - 2;
    if (text[i] != ']') return i;
    size_t depth = 1;
    while (depth != 0) {
        VOR_ASSERT(i > 0);
        --i;
        if (text[i] == ']')
            ++depth;
        else if (text[i] == '[')
            --depth;
    }
    return i;
}

}  // namespace

uint8_t byte_from_notation(int mode, char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u == ' ' || u == '\n' || mode == 3) return u;
    if (mode == 1) return static_cast<uint8_t>(u + 128);
    int b = mode2_byte(u);
    if (b < 0) fail_fatal("nopqchar");
    return static_cast<uint8_t>(b);
}

uint64_t isqrt(uint64_t x) {
    if (x == UINT64_MAX) --x;
    // Invariant: lo * lo <= x < hi * hi.
    uint64_t lo = 0, hi = x + 1;
    while (hi - lo > 1) {
        uint64_t mid = lo + (hi - lo) / 2;
        if (mid <= x / mid)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

std::string bracket_numeral(uint64_t n) {
    // 677: the numerals of the 256 notation entries end at 400; the table of
    // numerals stops here.
    VOR_ASSERT(n < 677);
    if (n == 0) return "[]";
    uint64_t m = n - 1, s = isqrt(m), r = m - s * s;
    uint64_t a = (r % 2 == 0) ? r / 2 : s;
    uint64_t b = (r % 2 == 0) ? s : (r - 1) / 2;
    return "[" + bracket_numeral(a) + bracket_numeral(b).substr(1);
}

const BracketCharTable& bracket_char_table() {
    static const BracketCharTable table = [] {
        BracketCharTable t;
        for (int k = 0; k < 256; ++k) {
            auto [mode, c] = notation_entry(k);
            char b = static_cast<char>(byte_from_notation(mode, c));
            if (b == '\n' || b == '[' || b == ']') continue;
            // 145: the first numeral given to a byte.
            std::string numeral = bracket_numeral(uint64_t(k) + 145);
            t[numeral] = std::string(1, b);
            t[std::string(1, b)] = numeral;
        }
        return t;
    }();
    return table;
}

std::string bracket_append(std::string text, std::string element) {
    VOR_ASSERT(!text.empty());
    const BracketCharTable& table = bracket_char_table();
    auto it = table.find(element);
    if (it != table.end()) element = it->second;
    text.pop_back();
    text += element;
    text += ']';
    return text;
}

size_t bracket_last_start(std::string text) {
    return last_start(text);
}

std::string bracket_drop_last(std::string text) {
    size_t start = last_start(text);
    text.resize(start);
    text += ']';
    return text;
}

std::string bracket_last_element(std::string text) {
    size_t start = last_start(text);
    std::string element = text.substr(start, text.size() - 1 - start);
    if (element.size() != 1) return element;
    const BracketCharTable& table = bracket_char_table();
    auto it = table.find(element);
    VOR_ASSERT(it != table.end());
    return it->second;
}
