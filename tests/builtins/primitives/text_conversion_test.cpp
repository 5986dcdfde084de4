// Tests of zits, init, cape and lisp through the registry, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "engine/unfold.h"
#include "front/printer.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::call;
using notation::show;
using notation::unfolded_form;
using notation::value;

using namespace std::string_literals;

// The text tree of one byte: a complete tree of J nodes over its bits, "I" for 1, "H" for 0.
std::string byte_tree(unsigned char b) {
    std::string leaf[8];
    for (int i = 0; i < 8; ++i) leaf[i] = (b >> i) & 1 ? "I" : "H";
    auto node = [](const std::string& l, const std::string& r) { return "J(" + l + "," + r + ")"; };
    return node(node(node(leaf[0], leaf[1]), node(leaf[2], leaf[3])),
                node(node(leaf[4], leaf[5]), node(leaf[6], leaf[7])));
}

TEST(Zits, ValuesAsTexts) {
    const struct {
        std::string x;
        std::string zits;
    } cases[] = {
        {"p:ab", "[ab]"},
        {"p:", "[]"},
        {"p:[x]", "[[x]]"},
        {"p:a\nb", "Z"},
        {"p:[", "Z"},
        {"p:][", "Z"},
        {"r1.5", "[1.500000e+00]"},
        {"97", "[a]"},
        {"91", "[[q]]"},
        {"93", "[[r]]"},
        {"10", "[[p]]"},
        {"353", "[a]"},
        {"01", "[\xff]"},
        {"0", "[\0]"s},
        {"J(K,J(K,J(H,J(K,J(K,J(H,J(K,K)))))))", "[6]"},
        {"00", "Z"},
        {"002", "Z"},
        {"[a[b]]", "[a[b]]"},
        {"P([a],[bc])", "[a[bc]]"},
        {"K", "Z"},
        {"J(K,Z)", "Z"},
        {"12x", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("zits", c.x), c.zits) << c.x;
}

TEST(Zits, UnfoldedTextsJoinBack) {
    for (const char* text : {"[]", "[a]", "[ab[cd]]", "[[[]]x]"})
        EXPECT_EQ(show(call("zits", unfolded_form(bracket_text_unfold(value(text))))), text);
    EXPECT_EQ(show(call("zits", unfolded_form(value("H")))), "Z");
    EXPECT_EQ(show(call("zits", unfolded_form(value("K")))), "[]");
}

TEST(Init, ValuesAsRawValues) {
    const struct {
        std::string x;
        std::string init;
    } cases[] = {
        {"r1", "p:\0\0\0\0\0\0\xf0\x3f"s},
        {"353", "p:a"},
        {"01", "p:\xff"},
        {"0", "p:\0"s},
        {"[]", "p:"},
        {"[a[b]]", "p:a[b]"},
        {"P([a],[bc])", "p:a[bc]"},
        {"00", "Z"},
        {"J(K,Z)", "Z"},
        // Text trees: "K" is the empty text, a J node of two trees their bytes in order.
        {"K", "p:"},
        {byte_tree('a'), "p:a"},
        {"J(" + byte_tree('a') + "," + byte_tree('b') + ")", "p:ab"},
        {"J(J(K," + byte_tree('x') + ")," + byte_tree('y') + ")", "p:xy"},
        {"J(" + byte_tree('a') + ",Z)", "Z"},
        {"Z", "Z"},
        {"P(K,I)", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("init", c.x), c.init) << c.x;
    TermRef raw = value("p:ab");
    EXPECT_EQ(call("init", raw).get(), raw.get());
}

TEST(Cape, EscapesAndReadsBack) {
    const struct {
        std::string x;
        std::string cape;
    } cases[] = {
        {"p:a[b\n", "[a[q]b[p]]"},
        {"p:]", "[[r]]"},
        {"p:", "[]"},
        {"p:\0"s, "[\0]"s},
        {"[a[q]b[p]]", "p:a[b\n"},
        {"[[p]]", "p:\n"},
        {"[[q]]", "p:["},
        {"[[r]]", "p:]"},
        {"[[p]x]", "p:\nx"},
        {"[]", "p:"},
        {"P([a],[r])", "p:a]"},
        {"[[x]]", "Z"},
        {"[a[]]", "Z"},
        {"[[pp]]", "Z"},
        {"[[[p]]]", "Z"},
        {"5", "Z"},
        {"r1", "Z"},
        {"K", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("cape", c.x), c.cape) << c.x;
}

TEST(Cape, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    EXPECT_EQ(show(call("cape", call("cape", make_raw_atom(all)))), "p:" + all);
}

TEST(Lisp, SourceTextOfAnyTerm) {
    const struct {
        std::string x;
        std::string lisp;
    } cases[] = {
        {"p:a\n", "[cape[a[p]]]"},
        {"r1.5", "[real[1.500000e+00]]"},
        {"[ab]", "[[ab]]"},
        {"05", "[05]"},
        {"Z", "[Z]"},
        {"putchar", "[putchar]"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer("lisp", c.x), c.lisp) << c.x;
    // A function is printed, never refused.
    TermRef function = value("P(K,P(I,putchar))");
    EXPECT_EQ(show(call("lisp", function)), "[" + term_to_source_text(function) + "]");
    EXPECT_NE(show(call("lisp", function)), "Z");
}

// A text grown one element at a time is a pair nested as deep as it is long; converting it takes
// no machine stack and no time per element beyond its bytes.
TEST(TextConversion, DeepTextPair) {
    const int depth = 1000000;
    TermRef text = value("[]");
    TermRef element = value("[x]");
    for (int i = 0; i < depth; ++i) text = term_new_pair(text, element);
    std::string inner;
    for (int i = 0; i < depth; ++i) inner += "[x]";
    // The answers are compared whole, without writing megabytes on a failure.
    EXPECT_TRUE(show(call("zits", text)) == "[" + inner + "]");
    EXPECT_TRUE(show(call("init", text)) == "p:" + inner);
    EXPECT_EQ(show(call("cape", text)), "Z");
    // The source text writes each application of the pair: [] applied to [x], and so on.
    EXPECT_TRUE(show(call("lisp", text)) == "[[]" + inner + "]");
}

}  // namespace
