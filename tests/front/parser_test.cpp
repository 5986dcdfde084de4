// Parse shapes of the operator levels, tight operators, call lists and tokens.
#include "front/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/term_text.h"

namespace {

// An atom as its text, a newline shown as \n and a NUL as \0.
std::string shown_atom(const TermRef& atom) {
    std::string out;
    for (char c : term_atom_text(atom)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

// Writes a term as nested "(f x)" with atoms shown by shown_atom; deep results too.
std::string dump(const TermRef& root) {
    return test_support::dump_term(root, shown_atom);
}

struct ShapeCase {
    std::string text;
    std::string shape;
};

TEST(ParserTest, OperatorLevels) {
    const ShapeCase cases[] = {
        {"", "}"},
        {"x+", "((+ x) })"},
        {"-x", "((- }) x)"},
        {"a;", "((; a) })"},
        {"g()\\x", "((\\ (g })) x)"},
        {"a;b\\c", "((; a) ((\\ b) c))"},
        {"g\\x\\y\\z", "((\\ g) ((\\ x) ((\\ y) z)))"},
        {"a?b?c", "((? ((? a) b)) c)"},
        {"a\nb\nc", "(c (b a))"},
        {"a?b\nc", "(c ((? a) b))"},
        {"a&b|c", "((& a) ((| b) c))"},
        {"a=b<c", "((= a) ((< b) c))"},
        {"a>b#c", "((> a) ((# b) c))"},
        {"g x+1", "(g ((+ x) 1))"},
        {"g x=y", "((= (g x)) y)"},
        {"a b c", "((a b) c)"},
        {"a@b@c", "((@ ((@ a) b)) c)"},
        {"a-b-c", "((- ((- a) b)) c)"},
        {"a:b.c", "((. ((: a) b)) c)"},
        {"a+b*c", "((+ a) ((* b) c))"},
        {"a*b+c", "((+ ((* a) b)) c)"},
        {"a'b%c/d", "((/ ((% ((' a) b)) c)) d)"},
        {"a*b^c", "((* a) ((^ b) c))"},
        {"a^b^c", "((^ a) ((^ b) c))"},
        {"(a+b)*c", "((* ((+ a) b)) c)"},
        {"p{v}b", "((({ p) v) b)"},
        {"p{a,b,c}q", "((({ p) ((, a) ((, b) c))) q)"},
        {"p{a,}q", "((({ p) ((, a) })) q)"},
        {"{a,b}", "((({ }) ((, a) b)) })"},
        {"a{}b", "((({ a) }) b)"},
        {"a{x}b{y}c", "((({ a) x) ((({ b) y) c))"},
        {"a;b{x;y}c", "((; a) ((({ b) ((; x) y)) c))"},
        {"a\\b{x}c", "((\\ a) ((({ b) x) c))"},
        {"p{a{b}c}q", "((({ p) ((({ a) b) c)) q)"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(dump(parse_expression(c.text)), c.shape) << c.text;
}

TEST(ParserTest, TightOperatorsCallListsAndTokens) {
    const ShapeCase cases[] = {
        {"!x", "(! x)"},
        {"x!", "(! x)"},
        {"!x!", "(! (! x))"},
        {"!~x", "(! (~ x))"},
        {"x!~", "(~ (! x))"},
        {"!", "(! })"},
        {"`x", "(` x)"},
        {"\"x$", "($ (\" x))"},
        {"a!b", "(a (! b))"},
        {"a!b!c", "((a (! b)) (! c))"},
        {"a!!b", "(a (! (! b)))"},
        {"a!b(c)", "(a (! (b c)))"},
        {"g(x)", "(g x)"},
        {"g(a,b)", "((g a) b)"},
        {"g()", "(g })"},
        {"g(a,)", "((g a) })"},
        {"g(a)(b)", "((g a) b)"},
        {"(g)(a)", "(g a)"},
        {"g(x)y", "((g x) y)"},
        {"g(a;b)", "(g ((; a) b))"},
        {"g(a b,c+d)", "((g (a b)) ((+ c) d))"},
        {"x1", "(x 1)"},
        {"ab1c", "((ab 1) c)"},
        {"a_b1", "(a_b 1)"},
        {"2x", "(2 x)"},
        {"Ab", "(A b)"},
        {"AB", "(A B)"},
        {"a\tb", "((a \t) b)"},
        {"x\xe9y", "((x \xe9) y)"},
        {"x[t]y", "((x [t]) y)"},
        {"[t](a)", "([t] a)"},
        {"[a][b]", "([a] [b])"},
        {"[a+b,c d(]", "[a+b,c d(]"},
        {"05", "05"},
        {"007", "007"},
        {"1.5", "((. 1) 5)"},
        {std::string(1, '\0'), "\\n"},
        {std::string(2, '\0'), "(\\n \\n)"},
        {"((a,b))", "(a, b)"},
        // A comma there continues a number token too: "0," is an atom that only looks like a
        // number, and the number code answers "Z" for it.
        {"((0,K(1)))", "((0, K) 1)"},
        // Multi-byte tokens of other bytes come out as one atom of their bytes.
        {"((A,b))", "(A, b)"},
        {"((,,a))", "(,, a)"},
        {std::string("((\0,a))", 7), "(\\n, a)"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(dump(parse_expression(c.text)), c.shape) << c.text;
}

TEST(ParserTest, EntriesOfEachLevel) {
    EXPECT_EQ(dump(parse_comma_list("a,b;c")), "((, a) ((; b) c))");
    EXPECT_EQ(dump(parse_comma_list("")), "}");
    EXPECT_EQ(dump(parse_level_query("a?b&c")), "((? a) ((& b) c))");
    EXPECT_EQ(dump(parse_level_logic("a|b=c")), "((| a) ((= b) c))");
    EXPECT_EQ(dump(parse_level_compare("a=b c")), "((= a) (b c))");
    EXPECT_EQ(dump(parse_level_apply("a b+c")), "(a ((+ b) c))");
    EXPECT_EQ(dump(parse_level_sum("a+b*c")), "((+ a) ((* b) c))");
    EXPECT_EQ(dump(parse_level_product("a*b^c")), "((* a) ((^ b) c))");
    EXPECT_EQ(dump(parse_level_power("a^!b")), "((^ a) (! b))");
    EXPECT_EQ(dump(parse_postfix("!a~")), "(~ (! a))");
    EXPECT_EQ(dump(parse_prefix("!~a")), "(! (~ a))");
    EXPECT_EQ(dump(parse_tight("a!b")), "(a (! b))");
    EXPECT_EQ(dump(parse_tight_segment("!~b(c)")), "(! (~ (b c)))");
    EXPECT_EQ(dump(parse_juxtaposition("g(a)b")), "((g a) b)");
    EXPECT_EQ(dump(parse_token("abc")), "abc");
    EXPECT_EQ(dump(parse_primary("(a+b)")), "((+ a) b)");
    EXPECT_EQ(dump(atom_from_char_token("K")), "K");
}

TEST(ParserTest, FindFirstTopLevel) {
    struct Case {
        int64_t start;
        std::string text, chars;
        int64_t index;
    } cases[] = {
        {0, "a,(b,c),d", ",", 1},
        {2, "a,(b,c),d", ",", 7},
        {8, "a,(b,c),d", ",", -1},
        {0, "[a,b]c", ",", -1},
        {0, "(x[)]y),z", ",", 7},
        {0, "{a!}b~", "!~", 5},
        {0, "", ",", -1},
        {9, "a,b", ",", -1},
        // A start inside a group still answers only bytes outside every group.
        {2, "(a,b),c", ",", 5},
        {1, "[a,b],c", ",", 5},
        {3, "{(a,b)},c", ",", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_first_top_level(c.start, c.text, c.chars), c.index) << c.text;
}

// Counts how many times the walk can step from a term into its right child
// under the given head atom: (h (h ... x)) has depth n over x.
size_t depth_under(TermRef t, const std::string& head, std::string& bottom) {
    size_t depth = 0;
    while (term_is_pair(t) && term_atom_text(term_left(t)) == head) {
        t = term_right(t);
        ++depth;
    }
    bottom = dump(t);
    return depth;
}

TEST(ParserTest, DeepNestingUsesNoMachineStack) {
    const size_t n = 100000;
    std::string bottom;
    TermRef parens = parse_expression(std::string(n, '(') + "x" + std::string(n, ')'));
    EXPECT_EQ(dump(parens), "x");

    std::string calls;
    for (size_t i = 0; i < n; ++i) calls += "g(";
    calls += "x" + std::string(n, ')');
    EXPECT_EQ(depth_under(parse_expression(calls), "g", bottom), n);
    EXPECT_EQ(bottom, "x");

    EXPECT_EQ(depth_under(parse_expression(std::string(n, '!') + "x"), "!", bottom), n);
    EXPECT_EQ(bottom, "x");

    std::string braces;
    for (size_t i = 0; i < n; ++i) braces += "a{";
    braces += "x" + std::string(n, '}');
    TermRef t = parse_expression(braces);
    size_t depth = 0;
    // ((({ a) items) }) with the items the next level down.
    while (term_is_pair(t) && dump(term_right(t)) == "}") {
        t = term_right(term_left(t));
        ++depth;
    }
    EXPECT_EQ(depth, n);
    EXPECT_EQ(dump(t), "x");
}

// Text that skipped the bracket check once made atoms such as "(" whose
// format promises a closing ")", which later reads ran past.
TEST(ParserTest, UnpairedBracketsStillGiveWellFormedTerms) {
    const ShapeCase cases[] = {
        {"(", "}"},           {")", ")"},      {"a{b", "(a{ b)"},
        {"x(y", "((x }) y)"}, {"[a", "(} a)"}, {"(]", "}"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(dump(parse_expression(c.text)), c.shape) << c.text;
}

}  // namespace
