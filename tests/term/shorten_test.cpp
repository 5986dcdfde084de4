// Tests of the shortening of report details and of display escapes.
#include "term/shorten.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Tests the functions that shorten expressions, sources and names for reports, and the one that
// makes bytes displayable. Shortened expressions stay within 72 bytes, and brackets still open at
// the cut are closed inside that limit, so room for closers is set aside as openers are copied.
// One variant leaves curly braces out of this bookkeeping. The helper here makes a bracket-free
// run of a chosen length, which lets a test put the cut at an exact byte.
std::string letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

using Case = std::pair<std::string, std::string>;

TEST(Shorten, ExpressionsAreCutAndClosedWithinSeventyTwoBytes) {
    const std::vector<Case> cases = {
        {"", ""},
        {"g(x,{y,[z(]})", "g(x,{y,[z(]})"},
        {letters(72), letters(72)},
        {letters(100), letters(72)},
        {letters(70) + "(ab)", letters(70) + "()"},
        {letters(71) + "(", letters(71)},
        {letters(71) + "[x]", letters(71)},
        {letters(69) + "{[x]}", letters(69) + "{}"},
        {std::string(40, '(') + "a", std::string(36, '(') + std::string(36, ')')},
        {"[[[" + letters(80), "[[[" + letters(66) + "]]]"},
        {"f(" + letters(80) + ")", "f(" + letters(69) + ")"},
        // Inside a bracket text only square brackets count.
        {"[a(b]", "[a(b]"},
        {"[a{b" + letters(80), "[a{b" + letters(67) + "]"},
        // A closer pops the innermost opener whatever its kind.
        {"{a)" + letters(80), "{a)" + letters(69)},
        {"({a" + letters(80), "({a" + letters(67) + "})"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // An opener is copied only if its closer fits too: after 70 letters "()" just fits, after
        // 71 the "(" is dropped. Forty openers become 36, since 36 openers and 36 closers fill the
        // 72 bytes.
        std::string got = abbreviate_expression(text);
        EXPECT_EQ(got, expected);
        EXPECT_LE(got.size(), 72u);
        EXPECT_EQ(abbreviate_expression_copy(text), expected);
    }
}

TEST(Shorten, SourceIsNormalisedBeforeItIsCut) {
    EXPECT_EQ(abbreviate_source("  g  (x +  y)\n\n"), "g (x+y)");
    // Three spaces shrink to one before counting, leaving 3 + 40 + 1 + 27 + 1 = 72 bytes.
    EXPECT_EQ(abbreviate_source("f (" + letters(40) + "   " + letters(40) + ")"),
              "f (" + letters(40) + " " + letters(27) + ")");
}

TEST(Shorten, WithoutBracesBracesAreCopiedLikeLetters) {
    const std::vector<Case> cases = {
        {"g{x}(y)", "g{x}(y)"},
        {"{" + letters(80), "{" + letters(71)},
        {"({a)" + letters(80), "({a)" + letters(68)},
        {"(" + letters(70) + "}", "(" + letters(70) + ")"},
        {letters(71) + "{", letters(71) + "{"},
        {"[a(" + letters(80), "[a(" + letters(68) + "]"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // A "{" needs no closer, so it may take the last byte after 71 letters. In "(" with 70
        // letters and "}", the last byte is held for ")", so the "}" is lost.
        EXPECT_EQ(abbreviate_expression_no_braces(text), expected);
    }
}

// A closing bracket with no open bracket before it once popped an empty stack; it is
// now copied like any other byte.
TEST(Shorten, AStrayCloserIsAPlainByte) {
    const std::vector<Case> cases = {
        {")", ")"},   {"}a)", "}a)"}, {"a)(b", "a)(b)"}, {")" + letters(80), ")" + letters(71)},
        {"]x", "]x"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // A stray closer leaves the bookkeeping unchanged: in "a)(b" the later "(" still gets its
        // own closer.
        EXPECT_EQ(abbreviate_expression(text), expected);
        EXPECT_EQ(abbreviate_expression_no_braces(text), expected);
    }
    EXPECT_EQ(abbreviate_expression_no_braces("}}"), "}}");
}

TEST(Shorten, NamesAreCutWithDotsOrMarkedAtFiveBytes) {
    const std::vector<Case> cases = {
        {"", ""},
        {"abcd", "abcd"},
        {"abcde", "abcde \""},
        {"abcdef", "abcdef"},
        {letters(72), letters(72)},
        {letters(73), letters(69) + "..."},
        {letters(200), letters(69) + "..."},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        // Names up to 72 bytes stay whole, and 73 become 69 letters and three dots, again 72. Only
        // a length of exactly five adds the mark; four and six do not.
        EXPECT_EQ(abbreviate_name(name), expected);
    }
}

TEST(Shorten, DisplayEscapesWriteEveryUnprintableByteInHex) {
    const std::vector<Case> cases = {
        {"plain name.vor ~", "plain name.vor ~"},
        {"a\nb", "a[0A]b"},
        {"[x]", "[5B]x[5D]"},
        {std::string("\0\x1f\x7f\x80\xff", 5), "[00][1F][7F][80][FF]"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Square brackets are escaped themselves, so a bracket in the output always belongs to an
        // escape. Bytes from 0x80 up must give two hex digits, which needs an unsigned value where
        // char is signed.
        EXPECT_EQ(escape_for_display(text), expected);
    }
}

}  // namespace
