// Name rules and the small text conversions.
#include "term/text_util.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Checks the name predicates, the step from a written name to an atom's text, the byte classes and
// the number conversions. An operator has two forms, [+] as a written name and + as the atom's
// text, and name_to_atom_text leads from the first to the second. Letter names are the same in
// both forms. The byte classes are tested over all 256 values, so bytes above 127 are covered
// whether char is signed or not.
TEST(TextUtil, NameRules) {
    struct Case {
        std::string text;
        bool valid, atom, lowercase, variable;
    };
    // Capitals and bytes such as 0xe9 are names when they stand alone, but AB and an underscore
    // followed by 0xe9 are not. Lowercase letters and underscores may form longer names, yet of
    // these a alone counts as a variable. Brackets make a name around one operator character, so
    // [a] and [++] fail. The s suffix keeps the zero byte, which a plain literal would drop.
    const Case cases[] = {
        {"", false, false, false, false},      {"_", true, true, true, false},
        {"a", true, true, true, true},         {"foo_bar", true, true, true, false},
        {"a1", false, false, false, false},    {"A", true, true, false, false},
        {"Z", true, true, false, false},       {"AB", false, false, false, false},
        {"\xe9", true, true, false, false},    {"\x7f", true, true, false, false},
        {"\x01", true, true, false, false},    {"\x1f", true, true, false, false},
        {"\0"s, false, false, false, false},   {" ", false, false, false, false},
        {"+", false, true, false, false},      {"[+]", true, false, false, false},
        {"[}]", true, false, false, false},    {"[`]", true, false, false, false},
        {"{", false, true, false, false},      {"?", false, true, false, false},
        {"[a]", false, false, false, false},   {"[+", false, false, false, false},
        {"[++]", false, false, false, false},  {"(", false, false, false, false},
        {"[", false, false, false, false},     {"5", false, false, false, false},
        {"_\xe9", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_valid_name(c.text), c.valid) << c.text;
        EXPECT_EQ(is_atom_name(c.text), c.atom) << c.text;
        EXPECT_EQ(is_lowercase_name(c.text), c.lowercase) << c.text;
        EXPECT_EQ(is_variable_name(c.text), c.variable) << c.text;
    }
    int operators = 0;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) operators += is_operator_char(char(b));
    EXPECT_EQ(operators, 27);
}

TEST(TextUtil, NameToAtomText) {
    EXPECT_EQ(name_to_atom_text("[+]"), "+");
    EXPECT_EQ(name_to_atom_text("[{]"), "{");
    EXPECT_EQ(name_to_atom_text("foo"), "foo");
    EXPECT_EQ(name_to_atom_text("A"), "A");
    // The atom form is refused as input, so converting an operator twice ends the process instead
    // of passing unnoticed.
    EXPECT_DEATH(name_to_atom_text("+"), "^ASSERTION FAILED:text_util\\.cpp:[0-9]+\n$");
    EXPECT_DEATH(assert_atom_name("[+]"), "^ASSERTION FAILED:text_util\\.cpp:[0-9]+\n$");
    assert_atom_name("+");
}

TEST(TextUtil, CharacterClasses) {
    std::string separators, openers, closers;
    // Bytes are visited in ascending order, so the expected strings below must list their
    // characters in that order too.
    for (int b = 0; b < 256; ++b) {
        if (is_separator_char(char(b))) separators += char(b);
        if (is_opening_bracket(char(b))) openers += char(b);
        if (is_closing_bracket(char(b))) closers += char(b);
        EXPECT_EQ(is_bracket_char(char(b)),
                  is_opening_bracket(char(b)) || is_closing_bracket(char(b)));
    }
    EXPECT_EQ(separators, "\n #%&'*+,-./:;<=>?@\\^|");
    EXPECT_EQ(openers, "([{");
    EXPECT_EQ(closers, ")]}");
    // The word depends on the kind of bracket and not on its side; a byte that is no bracket ends
    // the process.
    EXPECT_EQ(bracket_kind_word('('), "parenthesis");
    EXPECT_EQ(bracket_kind_word(']'), "bracket");
    EXPECT_EQ(bracket_kind_word('{'), "wing");
    EXPECT_DEATH(bracket_kind_word('a'), "^ASSERTION FAILED:text_util\\.cpp:[0-9]+\n$");
}

TEST(TextUtil, Texts) {
    EXPECT_EQ(char_string('\0'), "\0"s);
    EXPECT_TRUE(starts_with("abc", "ab"));
    EXPECT_TRUE(starts_with("abc", ""));
    // A prefix longer than the text must give false without reading past the text's end.
    EXPECT_FALSE(starts_with("ab", "abc"));
    EXPECT_TRUE(ends_with("abc", "bc"));
    EXPECT_FALSE(ends_with("bc", "abc"));
    EXPECT_FALSE(ends_with("abc", "ab"));
    EXPECT_EQ(last_char("abc"), 'c');
    EXPECT_DEATH(last_char(""), "^ASSERTION FAILED:text_util\\.cpp:[0-9]+\n$");
    EXPECT_TRUE(is_single_char("\0"s));
    EXPECT_FALSE(is_single_char("ab"));
    // The length counts the zero byte in the middle, unlike a C string length, which would be 1.
    EXPECT_EQ(text_length("a\0b"s), 3u);
}

TEST(TextUtil, Numbers) {
    // The first byte is the lowest: 0x41 + 256 * 0x42 = 0x4241.
    EXPECT_EQ(pack_le64("AB"), 0x41u + 256u * 0x42u);
    EXPECT_EQ(pack_le64(""), 0u);
    // The input has 300 bytes, but the first eight alone decide the result, with 0xff in the
    // lowest place.
    EXPECT_EQ(pack_le64("\xff\x01\x02\x03\x04\x05\x06\x07" + std::string(292, 'x')),
              0x07060504030201ffu);
    EXPECT_EQ(int_to_text(0), "0");
    EXPECT_EQ(int_to_text(-42), "-42");
    // The smallest value has no positive counterpart in 64 bits, so negating it before printing
    // would overflow.
    EXPECT_EQ(int_to_text(INT64_MIN), "-9223372036854775808");
    // The sign is ignored: 255 needs 8 bits, while 256 and -256 need 9. INT64_MIN has the
    // magnitude 2^63 and so needs 64.
    const std::pair<int64_t, int64_t> lengths[] = {
        {0, 0}, {1, 1}, {-1, 1}, {255, 8}, {256, 9}, {-256, 9}, {INT64_MAX, 63}, {INT64_MIN, 64}};
    for (auto [n, bits] : lengths) EXPECT_EQ(bit_length(n), bits) << n;
}

}  // namespace
