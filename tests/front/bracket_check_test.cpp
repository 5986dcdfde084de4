// Tests of the bracket and call-list check of raw program text.
#include "front/bracket_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One refused text with the report expected for it. In vip and tip a position is written in five
// places of base 64, where _ is 0 and a is 1, so offset 7 is ____g and offset 64 is ___a_.
struct Failure {
    std::string text;
    std::string say;
    std::string status;
    std::string vip;
    std::string tip;  // "keep" when the check leaves tip alone
    // Byte offset counted from zero, the same place that vip spells. For a pair that doesn't fit
    // it is the opener's offset, and tip holds the closer's.
    int64_t position;
};

// Fills tip and way beforehand, so that a check which clears or overwrites a field it should leave
// alone shows up in the comparison.
Report prefilled() {
    Report r;
    r.tip = "keep";
    r.way = "way";
    return r;
}

// Square brackets quote their content, so [(] and ([,]) pass. Commas are free at top level and
// inside wings; inside parentheses they need a call list, such as one directly after a name, a
// closing bracket or another opening parenthesis. A tab before the list is accepted, while the
// blank and the newline in the failing cases below are not.
TEST(BracketCheck, WellFormedTextsPassAndChangeNothing) {
    const std::vector<std::string> texts = {
        "",           "a,b",        "{a,b}",        "[(]",       "g(a,b,c)", "(a)(b,c)",
        "[t](a,b)",   "!(a,b)",     "((a,b))",      "x+[(a,b)]", "([,])",    "g\t(a,b)",
        "f((a,b),c)", "g(a,{b,c})", "[a[b]c](x,y)", "g()(a,b)",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Report r = prefilled();
        int64_t position = -7;
        EXPECT_TRUE(check_brackets(text, r, position));
        EXPECT_EQ(r, prefilled());
        // The odd starting value shows that position is not written on success.
        EXPECT_EQ(position, -7);
    }
}

TEST(BracketCheck, EachFailureNamesItsBracketOrComma) {
    // With several openers left over, the rightmost is named: (( reports offset 1. For a bad call
    // list the comma named is the first that belongs to the group itself, so (f(a,b),c) reports
    // offset 7 and not the inner comma at 4.
    const std::vector<Failure> cases = {
        {")", "Dangling right-parenthesis at [_____].", "match", "_____", "keep", 0},
        {"a]", "Dangling right-bracket at [____a].", "match", "____a", "keep", 1},
        {"}", "Dangling right-wing at [_____].", "match", "_____", "keep", 0},
        {"((", "Dangling left-parenthesis at [____a].", "match", "____a", "keep", 1},
        {"[)", "Dangling left-bracket at [_____].", "match", "_____", "keep", 0},
        {"a{", "Dangling left-wing at [____a].", "match", "____a", "keep", 1},
        {"(]", "'(' at [_____] doesn't fit ']' at [____a].", "match", "_____", "____a", 0},
        {"({)}", "'{' at [____a] doesn't fit ')' at [____b].", "match", "____a", "____b", 1},
        {"x(a}", "'(' at [____a] doesn't fit '}' at [____c].", "match", "____a", "____c", 1},
        {"{]", "'{' at [_____] doesn't fit ']' at [____a].", "match", "_____", "____a", 0},
        {std::string(64, 'x') + ")", "Dangling right-parenthesis at [___a_].", "match", "___a_",
         "keep", 64},
        // Pass 1 reports the first failing closer, before any dangling opener.
        {"(a)b]c)", "Dangling right-bracket at [____d].", "match", "____d", "keep", 4},
        {"((a,b)", "Dangling left-parenthesis at [_____].", "match", "_____", "keep", 0},
        {"(a,b,c)", "Comma at [____b] is not part of a valid call list.", "comma", "____b", "keep",
         2},
        {"x+(a,b)", "Comma at [____d] is not part of a valid call list.", "comma", "____d", "keep",
         4},
        {"g (a,b)", "Comma at [____d] is not part of a valid call list.", "comma", "____d", "keep",
         4},
        {"g\n(a,b)", "Comma at [____d] is not part of a valid call list.", "comma", "____d", "keep",
         4},
        {"(a,{b,c})", "Comma at [____b] is not part of a valid call list.", "comma", "____b",
         "keep", 2},
        {"(f(a,b),c)", "Comma at [____g] is not part of a valid call list.", "comma", "____g",
         "keep", 7},
        // The second pass runs from the end, so the rightmost failing group is reported.
        {"(a,b)+(c,d)", "Comma at [____h] is not part of a valid call list.", "comma", "____h",
         "keep", 8},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.text);
        Report r = prefilled();
        int64_t position = -1;
        EXPECT_FALSE(check_brackets(c.text, r, position));
        // Starts from the prefilled report, so way must come through every failure unchanged, and
        // tip too wherever the row says "keep".
        Report expected = prefilled();
        expected.say = c.say;
        expected.status = c.status;
        expected.vip = c.vip;
        expected.tip = c.tip;
        EXPECT_EQ(r, expected);
        EXPECT_EQ(position, c.position);
    }
}

}  // namespace
