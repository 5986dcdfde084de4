// Tests of look, rank and trim through the registry, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::show;
using notation::value;

// Builds the three-argument application by hand and gives it up to the registered function, then
// shows the answer as text so that the table can compare strings.
std::string trim(const std::string& x, const std::string& a, const std::string& b) {
    TermRef application = termref_apply3(value("trim"), value(x), value(a), value(b));
    return show(builtin_registry_init().at("trim").function(std::move(application)));
}

// Negative indices count back from the end, so 01 is the last byte of a text. For an integer they
// skip the terminating bit: with 5, 01 is index 3 and 04 is index 0, while 05 is out of range.
// Past the end, an integer answers H at any positive index, but a text answers Z. A real answers H
// at index 64 and Z from 65 on.
TEST(Look, ElementsByKind) {
    const struct {
        const char* x;
        const char* i;
        const char* look;
    } cases[] = {
        {"p:abc", "0", "97"},
        {"p:abc", "01", "99"},
        {"p:abc", "2", "99"},
        {"p:abc", "3", "Z"},
        {"p:abc", "04", "Z"},
        {"p:abc", "03", "97"},
        {"p:abc", "K", "97"},
        {"p:\xff", "0", "255"},
        {"p:", "0", "Z"},
        {"[a[b]]", "1", "91"},
        {"[a[b]]", "01", "93"},
        {"P([a],[bc])", "4", "93"},
        {"P([a],[bc])", "1", "91"},
        {"[]", "0", "Z"},
        // The integer 5 is the bits 1, 1, 1, 0 and its terminating bit at index 4.
        {"5", "0", "K"},
        {"5", "1", "K"},
        {"5", "3", "H"},
        {"5", "4", "K"},
        {"5", "5", "H"},
        {"5", "9223372036854775807", "H"},
        {"5", "01", "H"},
        {"5", "04", "K"},
        {"5", "05", "Z"},
        {"07", "1", "H"},
        {"0", "1", "K"},
        {"00", "0", "H"},
        {"J(K,J(H,J(K,K)))", "3", "K"},
        {"J(K,J(H,J(K,K)))", "1", "H"},
        {"J(K,5)", "5", "K"},
        {"J(K,Z)", "0", "Z"},
        // 1.0 is the pattern 0x3ff0000000000000.
        {"r1", "0", "H"},
        {"r1", "52", "K"},
        {"r1", "61", "K"},
        {"r1", "62", "H"},
        {"r-1", "63", "K"},
        {"r-1", "01", "K"},
        {"r1", "01", "H"},
        {"r-1", "064", "H"},
        {"r1", "64", "H"},
        {"r1", "65", "Z"},
        {"r1", "065", "Z"},
        {"K", "0", "Z"},
        {"P(K,I)", "0", "Z"},
        // The index is tested first, whatever the value.
        {"p:abc", "[0]", "Z"},
        {"p:abc", "r0", "Z"},
        {"p:abc", "00", "Z"},
        {"p:abc", "J(K,Z)", "Z"},
        {"K", "r0", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("look", c.x, c.i), c.look) << c.x << " " << c.i;
}

// Sizes are in bytes: eight for a real, and for a number the length of its decimal text, leading
// zeros included. The list J(K,J(H,J(K,J(K,K)))) is -7, written 07, and so measures 2.
TEST(Rank, SizesByKind) {
    const struct {
        const char* x;
        const char* rank;
    } cases[] = {
        {"r1", "8"},
        {"rnan", "8"},
        {"p:", "0"},
        {"p:abc", "3"},
        {"[]", "0"},
        {"[ab]", "2"},
        {"[a[b]]", "4"},
        {"P([a],[bc])", "5"},
        // A pair measures its halves' texts, not its one-atom form "[ab]".
        {"P([a],[[[[][]][[]]][]])", "17"},
        {"123", "3"},
        {"05", "2"},
        {"0", "1"},
        {"00", "2"},
        {"J(K,J(K,K))", "1"},
        {"J(K,J(H,J(K,J(K,K))))", "2"},
        {"J(K,Z)", "Z"},
        {"12x", "Z"},
        {"K", "Z"},
        {"P(K,I)", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("rank", c.x), c.rank) << c.x;
}

// The slice runs from a up to but not including b, after negative bounds are counted from the end:
// 02 and 01 on abc become 1 and 2, giving b. A slice of a text must have balanced brackets: of
// a[b]c, 1 to 4 is [b] and passes, while 0 to 2 is a[ and gives Z. The kinds of value and bounds
// are tested before the equal-bounds shortcut, so 5 with 1 and 1 still gives Z.
TEST(Trim, SlicesOfRawValuesAndTexts) {
    const struct {
        const char* x;
        const char* a;
        const char* b;
        const char* trim;
    } cases[] = {
        {"p:abc", "1", "3", "p:bc"},
        {"p:abc", "02", "01", "p:b"},
        {"p:abc", "0", "3", "p:abc"},
        {"p:abc", "3", "3", "p:"},
        {"p:abc", "2", "1", "Z"},
        {"p:abc", "0", "4", "Z"},
        {"p:abc", "4", "5", "Z"},
        {"p:abc", "04", "1", "Z"},
        {"p:abc", "0", "04", "Z"},
        {"p:abc", "03", "0", "p:"},
        {"p:abc", "K", "1", "p:a"},
        // Equal bounds give the empty value with no range test.
        {"p:abc", "100", "100", "p:"},
        {"p:abc", "0100", "0100", "p:"},
        {"[abc]", "9", "9", "[]"},
        {"[a[b]c]", "0", "2", "Z"},
        {"[a[b]c]", "1", "4", "[[b]]"},
        {"[a[b]c]", "2", "4", "Z"},
        {"[ab]", "0", "01", "[a]"},
        {"P([a],[bc])", "1", "5", "[[bc]]"},
        {"5", "1", "1", "Z"},
        {"r1", "0", "0", "Z"},
        {"K", "0", "0", "Z"},
        {"p:abc", "[1]", "2", "Z"},
        {"p:abc", "1", "r2", "Z"},
        {"p:abc", "001", "001", "Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim(c.x, c.a, c.b), c.trim) << c.x << " " << c.a << " " << c.b;
}

// A text grown one element at a time is a pair nested as deep as it is long.
TEST(Indexing, DeepTextPairs) {
    const int depth = 1000000;
    TermRef text = value("[]");
    TermRef element = value("[x]");
    // Each step puts the old text on the left and adds the three bytes [x] on the right, hence the
    // expected size of 3 * depth.
    for (int i = 0; i < depth; ++i) text = term_new_pair(text, element);
    auto call = [](const char* name, TermRef a, TermRef b) {
        return show(notation::call(name, a, b));
    };
    EXPECT_EQ(show(notation::call("rank", text)), std::to_string(3 * depth));
    // The last byte lies in the outermost pair and the first in the innermost, so these two reads
    // reach both ends of the nesting.
    EXPECT_EQ(call("look", text, value("01")), "93");
    EXPECT_EQ(call("look", text, value("0")), "91");
}

}  // namespace
