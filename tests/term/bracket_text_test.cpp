// Bracket numerals, the character table and the element operations of bracket texts.
#include "term/bracket_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks the bracket-text functions against fixed tables and round trips. Numerals written purely
// in square brackets stand for numbers, and a character table links a single byte with its numeral
// in both directions. Appending, reading the last element and dropping it all rest on that table,
// so a byte inside a text is handed out as a numeral and a numeral put in becomes a byte. Inputs
// outside the accepted range must end in an assertion.
TEST(BracketTextTest, Numerals) {
    const struct {
        uint64_t n;
        const char* numeral;
    } cases[] = {
        {0, "[]"},
        {1, "[[]]"},
        {2, "[[][]]"},
        {3, "[[[]]]"},
        {4, "[[[]][]]"},
        {5, "[[][][]]"},
        {145, "[[][[]][[]]]"},
        {199, "[[[]][[][]][[]]]"},
        {400, "[[[[]][[]][]][[]][[]][]]"},
    };
    // In these rows n - 1 splits into the first element k and the numeral m of the rest. With k <
    // m, m*m + 2k gives first k, rest m, and m*m + 2k + 1 gives them swapped. So 199 has 198 =
    // 14*14 + 2, which is first element 1 followed by the elements of numeral 14.
    for (const auto& c : cases) EXPECT_EQ(bracket_numeral(c.n), c.numeral) << c.n;
    EXPECT_EQ(bracket_numeral(676).size(), 32u);
    // 676 is still accepted and 677 is not, so this pair of lines pins the upper limit.
    EXPECT_DEATH(bracket_numeral(677), "ASSERTION FAILED:bracket_text.cpp:");
}

TEST(BracketTextTest, IntegerSquareRoot) {
    // The largest root that fits: its square is 2^64 - 2^33 + 1, so big * big does not overflow. A
    // plain floating-point root would go wrong near here, since a double holds only 53 significant
    // bits.
    const uint64_t big = (uint64_t{1} << 32) - 1;
    const struct {
        uint64_t x, root;
    } cases[] = {
        {0, 0},
        {1, 1},
        {3, 1},
        {4, 2},
        {675, 25},
        {676, 26},
        {big * big, big},
        {big * big - 1, big - 1},
        {UINT64_MAX, big},
    };
    for (const auto& c : cases) EXPECT_EQ(isqrt(c.x), c.root) << c.x;
}

TEST(BracketTextTest, BytesFromNotation) {
    const struct {
        int mode;
        char c;
        int byte;
    } cases[] = {
        {2, 'a', 1},   {2, 'A', 1},   {2, 'j', 0},   {2, 'Z', 26},  {2, ',', 10},
        {2, '\n', 10}, {2, '_', 32},  {1, ' ', 32},  {2, ' ', 32},  {3, ' ', 32},
        {1, 'a', 225}, {3, 'A', 65},  {2, '~', 127}, {2, '=', 142}, {2, '\\', 143},
        {2, '?', 150}, {2, '0', 151}, {2, '9', 160}, {2, ']', 255}, {1, '~', 254},
    };
    // The same character gives different bytes by mode: 'a' is 1 in mode 2 but 97 + 128 = 225 in
    // mode 1. Space is 32 in all three modes.
    for (const auto& c : cases) EXPECT_EQ(byte_from_notation(c.mode, c.c), c.byte) << c.c;
    EXPECT_DEATH(byte_from_notation(2, '\x01'), "ASSERTION FAILED");
}

TEST(BracketTextTest, CharacterTableHoldsEveryByteButNewlineAndBrackets) {
    const BracketCharTable& table = bracket_char_table();
    // 253 bytes, each in both directions: no two notation entries share a byte.
    EXPECT_EQ(table.size(), 506u);
    for (int b = 0; b < 256; ++b) {
        std::string byte(1, char(b));
        bool excluded = b == '\n' || b == '[' || b == ']';
        ASSERT_EQ(table.count(byte), excluded ? 0u : 1u) << b;
        if (excluded) continue;
        // Looking up twice, byte to numeral to byte, must return to the start.
        EXPECT_EQ(table.at(table.at(byte)), byte) << b;
    }
    EXPECT_EQ(table.at("a"), bracket_numeral(199));
    EXPECT_EQ(table.at(" "), bracket_numeral(197));
    EXPECT_EQ(table.at("\x97"), bracket_numeral(145));
    EXPECT_EQ(table.at("\x96"), bracket_numeral(400));
    // The numbers 145 to 400 span 256 values; leaving out these three gives the 253 numerals
    // needed.
    for (uint64_t n : {390, 391, 392}) EXPECT_EQ(table.count(bracket_numeral(n)), 0u) << n;
}

TEST(BracketTextTest, AppendTranslatesBytesAndNumerals) {
    const struct {
        std::string text, element, result;
    } cases[] = {
        {"[ab]", "[[[][]][[][]][[]]]", "[abc]"},  // the numeral of c
        {"[ab]", "[c]", "[ab[c]]"},
        {"[]", "[]", "[[]]"},
        {"[ab]", "c", "[ab" + bracket_numeral(201) + "]"},
    };
    // An element found in the table is swapped for its partner, so a numeral goes in as a byte and
    // a lone byte as a numeral. Other bracket texts go in unchanged.
    for (const auto& c : cases) EXPECT_EQ(bracket_append(c.text, c.element), c.result) << c.text;
}

TEST(BracketTextTest, LastElementAndTheRest) {
    const struct {
        std::string text, last, rest;
        size_t start;
    } cases[] = {
        {"[ab]", "[[[[][]][[]]][]]", "[a]", 2},  // the numeral of b
        {"[a[bc]]", "[bc]", "[a]", 2},
        {"[a[]]", "[]", "[a]", 2},
        {"[a[b[c]]]", "[b[c]]", "[a]", 2},
        {"[x]", bracket_numeral(223), "[]", 1},  // x: notation index 78
        {"[[[]]]", "[[]]", "[]", 1},
    };
    for (const auto& c : cases) {
        // A trailing byte comes back as its numeral, while a trailing group comes back as written.
        // The start index counts the outer bracket, so it is 1 for a text with one element.
        EXPECT_EQ(bracket_last_element(c.text), c.last) << c.text;
        EXPECT_EQ(bracket_drop_last(c.text), c.rest) << c.text;
        EXPECT_EQ(bracket_last_start(c.text), c.start) << c.text;
    }
    EXPECT_DEATH(bracket_last_start("[]"), "ASSERTION FAILED:bracket_text.cpp:");
    EXPECT_DEATH(bracket_last_element("[]"), "ASSERTION FAILED:bracket_text.cpp:");
}

TEST(BracketTextTest, EveryByteRoundTripsThroughAnElement) {
    const BracketCharTable& table = bracket_char_table();
    for (int b = 0; b < 256; ++b) {
        if (b == '\n' || b == '[' || b == ']') continue;
        std::string byte(1, char(b));
        const std::string& numeral = table.at(byte);
        // Starting from the empty text leaves the new element alone between the brackets, so the
        // comparisons below see only the translation.
        std::string text = bracket_append("[]", numeral);
        EXPECT_EQ(text, "[" + byte + "]") << b;
        EXPECT_EQ(bracket_last_element(text), numeral) << b;
        EXPECT_EQ(bracket_append("[]", byte), "[" + numeral + "]") << b;
    }
}

}  // namespace
