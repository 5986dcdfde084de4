// Spacing, bracket matching, top-level search, cutting and position codes.
#include "term/scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests the text scanning helpers: tidying spaces, finding the partner of a bracket, cutting at
// separators outside brackets, and writing positions as five characters. Within square brackets
// the content counts as plain text, so spaces stay and other brackets are ignored. Searching
// yields a list of cut positions, which the cutting functions read together with the same text.
// Positions outside the accepted range lead to an assertion.
TEST(Scan, NormalizeWhitespace) {
    const std::pair<std::string, std::string> cases[] = {
        {"a  b", "a b"},
        {"a \n b", "a\nb"},
        {"a + b", "a+b"},
        {"g (x)", "g (x)"},
        {"( x )", "(x)"},
        {"{ x }", "{x}"},
        {"x } y", "x}y"},
        {"f {x}", "f{x}"},
        {"[a  b]", "[a  b]"},
        {"f [a \n [b  c] ] g", "f [a \n [b  c] ] g"},
        {"\n\n  a b \n\n", "a b"},
        {" \n \n ", ""},
        {"", ""},
        {"a\tb", "a\tb"},
        {"a\t b", "a\t b"},
        {"a\r\nb", "a\r\nb"},
        {"a\r \n b", "a\r\nb"},
        {"a !b", "a !b"},  // "!" is no separator
        {"a, b", "a,b"},
        {"a ~ b", "a ~ b"},
    };
    // A run of spaces and newlines shrinks to one newline if it holds any, otherwise to one space,
    // and vanishes at the ends and beside separators. Tabs and carriage returns are ordinary
    // characters, and the space in "g (x)" is kept.
    for (const auto& [text, normal] : cases) EXPECT_EQ(normalize_whitespace(text), normal) << text;
}

TEST(Scan, MatchingBracket) {
    struct Case {
        std::string text;
        int64_t p, match;
    };
    const Case cases[] = {
        {"(a[)]b)", 0, 6}, {"(a[)]b)", 6, 0}, {"(a}", 0, 2},  {"({)}", 0, 3},   {"[a[b]c]", 0, 6},
        {"[a[b]c]", 4, 2}, {"[(]", 0, 2},     {"a(b)", 0, 0}, {"x{[}]}", 1, 5}, {"x{[}]}", 5, 1},
    };
    // Round and curly brackets share one depth count, so "({)}" pairs position 0 with 3 although
    // the kinds differ. A closer is matched by walking left, and a character that is no bracket
    // gives its own position.
    for (const Case& c : cases)
        EXPECT_EQ(matching_bracket(c.text, c.p), c.match) << c.text << " at " << c.p;
    const char* line = "^ASSERTION FAILED:scan\\.cpp:[0-9]+\n$";
    EXPECT_DEATH(matching_bracket("ab", 2), line);
    EXPECT_DEATH(matching_bracket("ab", -1), line);
    EXPECT_DEATH(matching_bracket("(ab", 0), line);
    // A square bracket facing the walk means broken nesting, not an endless loop.
    EXPECT_DEATH(matching_bracket("[)]", 1), line);
}

TEST(Scan, TopLevelSearchAndCutting) {
    const std::string text = "a,(b,c),d";
    CutPositions found = find_top_level(text, ",");
    // The comma at 4 lies inside the round brackets and is passed over.
    EXPECT_EQ(found, CutPositions({1, 7}));
    EXPECT_EQ(cut_first_segment(found, text), "a");
    EXPECT_EQ(cut_last_segment(found, text), "d");
    CutPositions front = found;
    // Popping removes the first cut and returns the segment after it, so "a" has to be read
    // beforehand with cut_first_segment. Popping at the back mirrors this and returns the segment
    // before the removed cut.
    EXPECT_EQ(cut_pop_front_segment(front, text), "(b,c)");
    EXPECT_EQ(front, CutPositions({7}));
    EXPECT_EQ(cut_pop_front_segment(front, text), "d");
    EXPECT_TRUE(front.empty());
    CutPositions back = found;
    EXPECT_EQ(cut_pop_back_segment(back, text), "(b,c)");
    EXPECT_EQ(back, CutPositions({1}));
    EXPECT_EQ(cut_pop_back_segment(back, text), "a");
    EXPECT_TRUE(back.empty());
    // Without cuts the whole text is both the first and the last segment.
    EXPECT_EQ(cut_first_segment(back, text), text);
    EXPECT_EQ(cut_last_segment(back, text), text);
}

TEST(Scan, TopLevelSearchSkipsGroups) {
    EXPECT_EQ(find_top_level("a[,(],b{,}c", ","), CutPositions({5}));
    // A separator listed twice reports its position twice.
    EXPECT_EQ(find_top_level("a,b", ",,"), CutPositions({1, 1}));
    EXPECT_EQ(find_top_level("f(x)g[y]", "(["), CutPositions({1, 5}));
    // At an opening bracket the last segment starts after its group.
    CutPositions groups = find_top_level("f(x)g[y]h", "([");
    EXPECT_EQ(cut_last_segment(groups, "f(x)g[y]h"), "h");
    EXPECT_EQ(cut_pop_back_segment(groups, "f(x)g[y]h"), "g");
    EXPECT_TRUE(find_top_level("", ",").empty());
}

TEST(Scan, PositionCodes) {
    const std::pair<int64_t, std::string> cases[] = {
        {0, "_____"},
        {1, "____a"},
        {63, "____~"},
        {64, "___a_"},
        {(int64_t(1) << 30) - 1, "~~~~~"},
        {int64_t(1) << 30, "!!!!!"},
    };
    // Five base-64 digits cover 0 to 2^30 - 1. The value 2^30 is still accepted but has no digits
    // left, so it gives "!!!!!"; anything above it asserts.
    for (const auto& [n, code] : cases) EXPECT_EQ(encode_position5(n), code) << n;
    EXPECT_TRUE(position_in_range(0));
    EXPECT_TRUE(position_in_range(int64_t(1) << 30));
    EXPECT_FALSE(position_in_range(-1));
    EXPECT_FALSE(position_in_range((int64_t(1) << 30) + 1));
    EXPECT_DEATH(encode_position5(-1), "^ASSERTION FAILED:scan\\.cpp:[0-9]+\n$");
    EXPECT_DEATH(encode_position5((int64_t(1) << 30) + 1),
                 "^ASSERTION FAILED:scan\\.cpp:[0-9]+\n$");
}

}  // namespace
