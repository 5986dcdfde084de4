// Tests of leaf, left, rght and buck through the registry, on texts and unfolded texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/unfold.h"
#include "term/text_value.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::call;
using notation::show;
using notation::unfolded_form;
using notation::value;

TermRef unfolded_text(const char* text) {
    return unfolded_form(bracket_text_unfold(value(text)));
}

// The text bracket_text_last gives, the last element of a text atom.
std::string last_of(const char* text) {
    return show(bracket_text_last(value(text)));
}

TEST(Leaf, EmptyOrNot) {
    const struct {
        const char* x;
        const char* leaf;
    } cases[] = {
        {"[]", "K"}, {"[a]", "H"}, {"[[]]", "H"}, {"P([a],[b])", "H"}, {"P([],[])", "H"},
        {"5", "Z"},  {"p:", "Z"},  {"K", "Z"},    {"r0", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("leaf", c.x), c.leaf) << c.x;
}

TEST(LeftRght, TextsLoseOrGiveTheirLastElement) {
    const struct {
        const char* x;
        std::string left;
        std::string rght;
    } cases[] = {
        {"[abc]", "[ab]", last_of("[abc]")},
        {"[a]", "[]", last_of("[a]")},
        {"[ab[cd]]", "[ab]", "[cd]"},
        {"[x[a[b]c]]", "[x]", "[a[b]c]"},
        {"[[]]", "[]", last_of("[[]]")},
        {"[[][]]", "[[]]", last_of("[[][]]")},
        {"P([a],[bc])", "[a]", "[bc]"},
        {"[]", "Z", "Z"},
        {"5", "Z", "Z"},
        {"p:ab", "Z", "Z"},
        {"K", "Z", "Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(answer("left", c.x), c.left) << c.x;
        EXPECT_EQ(answer("rght", c.x), c.rght) << c.x;
    }
    // A single byte comes back as the group that stands for it, not as itself.
    EXPECT_NE(answer("rght", "[ab]"), "[b]");
}

// A text atom ending in a stray "]" made rght read before the atom's first byte, and a stray
// byte at the end ended the process in left, buck and wave.
TEST(LeftRght, TextAtomWithoutALastElementIsRefused) {
    for (const char* x : {"[]]", "[a]]]", "[[a]]]]", "[a[]", "[a\n]", "[a"})
        for (const char* name : {"left", "rght", "buck", "wave"})
            EXPECT_EQ(answer(name, x), "Z") << name << " " << x;
    // A stray byte before the last element leaves that element readable.
    EXPECT_EQ(answer("rght", "[]][a]]"), "[a]");
    EXPECT_EQ(answer("left", "[]][a]]"), "[]]]");
}

TEST(LeftRght, TextPairGivesItsOwnChildren) {
    TermRef pair = value("P([a],[bc])");
    EXPECT_EQ(call("left", pair).get(), term_left(pair).get());
    EXPECT_EQ(call("rght", pair).get(), term_right(pair).get());
}

TEST(Unfolded, AnswersAsForTheTextItself) {
    for (const char* text : {"[]", "[a]", "[abc]", "[ab[cd]]", "[[]]", "[x[a[b]c]]"}) {
        EXPECT_EQ(show(call("leaf", unfolded_text(text))), answer("leaf", text)) << text;
        EXPECT_EQ(show(call("zits", call("left", unfolded_text(text)))), answer("left", text))
            << text;
        EXPECT_EQ(show(call("zits", call("rght", unfolded_text(text)))), answer("rght", text))
            << text;
    }
}

TEST(Unfolded, PartsAreSharedInANewUnfoldedForm) {
    TermRef x = unfolded_text("[ab]");
    TermRef list = term_right(x);
    TermRef init = term_right(term_left(list));
    TermRef last = term_right(list);
    for (const auto& [name, part] : {std::pair{"left", init}, std::pair{"rght", last}}) {
        TermRef answer = call(name, x);
        EXPECT_EQ(term_right(answer).get(), part.get()) << name;
        EXPECT_EQ(show(term_left(answer)), "(V (X J))") << name;
        EXPECT_NE(term_left(answer).get(), term_left(x).get()) << name;
    }
}

TEST(Unfolded, ListShapes) {
    const struct {
        const char* list;
        const char* leaf;
        const char* left;
        const char* rght;
    } cases[] = {
        {"K", "K", "Z", "Z"},
        {"Kx", "K", "Z", "Z"},
        {"H", "H", "Z", "Z"},
        {"P(H,K)", "H", "Z", "Z"},
        {"P(P(Q,K),K)", "H", "Z", "Z"},
        {"J(K,H)", "H", "(V (X J))K", "(V (X J))H"},
        {"P(P(Jx,K),H)", "H", "(V (X J))K", "(V (X J))H"},
    };
    for (const auto& c : cases) {
        auto shown = [](TermRef t) {
            if (!term_is_pair(t)) return show(t);
            return show(term_left(t)) + show(term_right(t));
        };
        EXPECT_EQ(shown(call("leaf", unfolded_form(value(c.list)))), c.leaf) << c.list;
        EXPECT_EQ(shown(call("left", unfolded_form(value(c.list)))), c.left) << c.list;
        EXPECT_EQ(shown(call("rght", unfolded_form(value(c.list)))), c.rght) << c.list;
    }
}

TEST(Unfolded, OtherShapesAreRefused) {
    // Each breaks one test of the shape ((V (X J)) u); the first letters alone decide.
    const char* shapes[] = {"P(P(W,P(X,J)),K)", "P(P(V,P(Y,J)),K)", "P(P(V,P(X,K)),K)",
                            "P(P(V,X),K)",      "P(V,K)",           "P(P(P(V,V),P(X,J)),K)"};
    for (const char* s : shapes)
        for (const char* name : {"leaf", "left", "rght"})
            EXPECT_EQ(answer(name, s), "Z") << name << " " << s;
    EXPECT_EQ(answer("leaf", "P(P(Vee,P(Xs,Jj)),Ks)"), "K");
}

TEST(Buck, ByKind) {
    const struct {
        std::string x;
        const char* buck;
    } cases[] = {
        {"p:ab", "[a]"},   {"p:\nx", "[[p]]"},    {"p:[", "[[q]]"},     {"p:]]", "[[r]]"},
        {"p:", "Z"},       {"r0", "K"},           {"r-0", "H"},         {"r-2.5", "H"},
        {"rinf", "K"},     {"r-nan", "H"},        {"0", "K"},           {"7", "K"},
        {"03", "H"},       {"J(K,J(H,K))", "H"},  {"J(K,J(K,K))", "K"}, {"00", "K"},
        {"002", "K"},      {"J(H,J(K,K))", "K"},  {"J(H,J(H,K))", "H"}, {"[xy]", "[x]"},
        {"[x[y]]", "[x]"}, {"P([x],[y])", "[x]"}, {"[]", "Z"},          {"K", "Z"},
        {"J(K,Z)", "Z"},   {"J(H,Z)", "Z"},       {"12x", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("buck", c.x), c.buck) << c.x;
    // The byte 0 is an ordinary element.
    EXPECT_EQ(show(call("buck", make_raw_atom(std::string(2, '\0')))), std::string("[\0]", 3));
    // A negative exact number has the sign bit 0.
    EXPECT_EQ(show(call("buck", call("lits", value("r-1")))), "H");
}

}  // namespace
