// Tests of less, gteq, same, diff, cmpr and raws through the registry, as tables of cases.
#include <gtest/gtest.h>

#include "term/tables.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::call;
using notation::value;

// One pair of values with the answers of less, gteq, same and diff.
struct Case {
    const char* a;
    const char* b;
    // K stands for true and H for false in these columns; Z means that the values cannot be
    // compared.
    const char* less;
    const char* gteq;
    const char* same;
    const char* diff;
};

// Some rows turn on how a value is read. P([a],[b]) flattens to a[b], and since "[" is byte 91 and
// "b" is 98 it sorts before [ab]. J(K,Z) fails beside 1, yet is answered beside p:a, because there
// the kinds already differ.
TEST(Compare, ByKindThenByValue) {
    // clang-format off
    const Case cases[] = {
        // Kinds order raw < real < integer < exact < text before any value is looked at.
        {"p:zz", "r0", "K", "H", "H", "K"},      {"p:a", "1", "K", "H", "H", "K"},
        {"p:a", "[a]", "K", "H", "H", "K"},      {"5", "002", "K", "H", "H", "K"},
        {"002", "5", "H", "K", "H", "K"},        {"[a]", "p:a", "H", "K", "H", "K"},
        {"0", "00", "K", "H", "H", "K"},
        {"p:ab", "p:abc", "K", "H", "H", "K"},   {"p:\xff", "p:a", "H", "K", "H", "K"},
        {"p:ab", "p:ab", "H", "K", "K", "H"},    {"r1", "r2", "K", "H", "H", "K"},
        {"r0", "r-0", "H", "K", "K", "H"},       {"rnan", "r1", "H", "H", "H", "K"},
        {"r1", "rnan", "H", "H", "H", "K"},      {"rnan", "rnan", "H", "H", "H", "K"},
        {"03", "2", "K", "H", "H", "K"},         {"05", "03", "K", "H", "H", "K"},
        {"3", "3", "H", "K", "K", "H"},          {"0", "0", "H", "K", "K", "H"},
        {"J(K,J(K,K))", "2", "K", "H", "H", "K"},
        {"5", "J(K,J(K,J(K,J(H,K))))", "H", "K", "K", "H"},
        {"000", "00", "K", "H", "H", "K"},       {"0001", "000", "K", "H", "H", "K"},
        {"001", "J(H,J(K,K))", "H", "K", "K", "H"},
        {"[ab]", "[abc]", "K", "H", "H", "K"},   {"[b]", "[abc]", "H", "K", "H", "K"},
        {"[ab]", "[ab]", "H", "K", "K", "H"},    {"P([a],[b])", "[ab]", "K", "H", "H", "K"},
        // A last element that stands for a byte reads as that byte.
        {"P([a],[[[[][]][[]]][]])", "[ab]", "H", "K", "K", "H"},
        {"K", "1", "Z", "Z", "Z", "Z"},          {"1", "Z", "Z", "Z", "Z", "Z"},
        {"K", "K", "Z", "Z", "Z", "Z"},          {"P(K,I)", "[a]", "Z", "Z", "Z", "Z"},
        {"J(K,Z)", "1", "Z", "Z", "Z", "Z"},     {"J(K,Z)", "p:a", "H", "K", "H", "K"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(answer("less", c.a, c.b), c.less) << "less " << c.a << " " << c.b;
        // This column is not the opposite of less: with rnan on either side both answer H.
        EXPECT_EQ(answer("gteq", c.a, c.b), c.gteq) << "gteq " << c.a << " " << c.b;
        EXPECT_EQ(answer("same", c.a, c.b), c.same) << "same " << c.a << " " << c.b;
        EXPECT_EQ(answer("diff", c.a, c.b), c.diff) << "diff " << c.a << " " << c.b;
    }
}

// Both arguments are one cell here, which settles the answer before kind or value matters. As two
// separate cells, rnan and rnan are not the same, and K and K answer Z in the table above.
TEST(Compare, OneCellIsTheSameAsItself) {
    for (const char* text : {"K", "rnan", "P(K,I)", "5"}) {
        TermRef v = value(text);
        EXPECT_EQ(notation::show(call("same", v, v)), "K") << text;
        EXPECT_EQ(notation::show(call("diff", v, v)), "H") << text;
        EXPECT_EQ(notation::show(call("raws", v, v)), "K") << text;
    }
}

// This order is not the one less uses: it ranks the atoms by their bytes, so 2 comes after 10, and
// it puts the atom K before the pair P(K,K). It also gives rnan a place, equal to itself.
TEST(Cmpr, FollowsTheTermOrder) {
    struct OrderCase {
        const char* a;
        const char* b;
        // The sign tells the place of the first argument: 1 when a comes before b, 01 when it
        // comes after, 0 when they are equal.
        const char* want;
        // clang-format off
    } cases[] = {
        {"2", "10", "01"}, {"10", "2", "1"},     {"ab", "ab", "0"},     {"ab", "abc", "1"},
        {"b", "abc", "01"}, {"K", "P(K,K)", "1"}, {"P(K,K)", "K", "01"}, {"P(K,I)", "P(K,K)", "1"},
        {"rnan", "rnan", "0"},
    };
    // clang-format on
    for (const OrderCase& c : cases)
        EXPECT_EQ(answer("cmpr", c.a, c.b), c.want) << c.a << " " << c.b;
}

// Two calls of value build two cells, so equal bytes alone answer H. Interning maps both to one
// shared cell, and only then does raws answer K.
TEST(Raws, TellsCellsApartUntilInterned) {
    TermRef a = value("[abc]"), b = value("[abc]");
    EXPECT_EQ(notation::show(call("raws", a, b)), "H");
    EXPECT_EQ(notation::show(call("raws", term_intern(a), term_intern(b))), "K");
    EXPECT_EQ(answer("raws", "K", "K"), "H");
}

}  // namespace
