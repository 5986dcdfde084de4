// Tests of writing terms back as program text.
#include "front/printer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// These tests build terms by hand and compare the text written for them, byte for byte. The app
// overloads accept terms or plain strings on either side, so nested calls mirror the shape of the
// term. Most tests fill a list of PrintCase rows and run it in one loop; the later ones cover NUL
// bytes, shared subterms and very deep nesting.
TermRef atom(std::string text) {
    return termref_from_string(std::move(text));
}
TermRef app(TermRef g, TermRef x) {
    return term_new_pair(std::move(g), std::move(x));
}
TermRef app(const char* g, const char* x) {
    return app(atom(g), atom(x));
}
TermRef app(TermRef g, const char* x) {
    return app(std::move(g), atom(x));
}
TermRef app(const char* g, TermRef x) {
    return app(atom(g), std::move(x));
}

// Builds a nine-byte atom: a blank, then the eight raw bytes of the double in the machine's own
// order. Those bytes may include NUL, so the text has to travel as a std::string with its length,
// not as a C string.
TermRef real_atom(double d) {
    std::string text(9, ' ');
    std::memcpy(&text[1], &d, sizeof d);
    return atom(text);
}

// The expected text is a C string and ends at its first NUL, so output that contains a NUL needs a
// check of its own.
struct PrintCase {
    const char* expected;
    TermRef term;
};

// Two sides are glued when the bytes that meet cannot run together into one token. A letter before
// a digit gives g1, while two digits need a blank, as in (1 2), or they would read as 12. A
// capital is a token by itself, so Ab needs no blank.
TEST(Printer, JuxtapositionIsGluedOrParenthesisedByByteClass) {
    std::vector<PrintCase> cases;
    cases.push_back({"(g x)", app("g", "x")});
    cases.push_back({"g1", app("g", "1")});
    cases.push_back({"(1 2)", app("1", "2")});
    cases.push_back({"1x", app("1", "x")});
    cases.push_back({"(x_ y)", app("x_", "y")});
    cases.push_back({"x_1", app("x_", "1")});
    cases.push_back({"Ab", app("A", "b")});
    cases.push_back({"gA", app("g", "A")});
    cases.push_back({"g+", app("g", "+")});
    cases.push_back({"+a", app("+", "a")});
    // The left side is glued as +a, but its last byte is a letter and so is b, hence the blank and
    // the parentheses.
    cases.push_back({"(+a b)", app(app("+", "a"), "b")});
    cases.push_back({"(g ab)", app("g", "ab")});
    cases.push_back({"(g a1)", app("g", "a1")});
    cases.push_back({"(g ++)", app("g", "++")});
    cases.push_back({"g12", app("g", "12")});
    cases.push_back({"(1 12)", app("1", "12")});
    cases.push_back({"1ab", app("1", "ab")});
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(term_to_source_text(c.term), c.expected);
    }
}

TEST(Printer, LeftNestedApplicationsShareOneParenthesis) {
    std::vector<PrintCase> cases;
    cases.push_back({"(g x y)", app(app("g", "x"), "y")});
    cases.push_back({"(g x y z)", app(app(app("g", "x"), "y"), "z")});
    cases.push_back({"(g (h x))", app("g", app("h", "x"))});
    cases.push_back({"(g (h x) y)", app(app("g", app("h", "x")), "y")});
    // Once the left side is a spaced form, the next argument also takes a blank, even though x and
    // 1 alone could be glued.
    cases.push_back({"(g x 1)", app(app("g", "x"), "1")});
    cases.push_back({"(g x [t])", app(app("g", "x"), "[t]")});
    // The glued "Ab" ends in a letter, and so does "c": they must part.
    cases.push_back({"(Ab c)", app(app("A", "b"), "c")});
    cases.push_back({"Ab1", app(app("A", "b"), "1")});
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(term_to_source_text(c.term), c.expected);
    }
}

TEST(Printer, BracketTextsAreGluedWhenTheRightSideIsOneText) {
    std::vector<PrintCase> cases;
    cases.push_back({"g[t]", app("g", "[t]")});
    cases.push_back({"[a][b]", app("[a]", "[b]")});
    // The argument is an application of two bracket texts, not a single one, so it is set apart by
    // a blank.
    cases.push_back({"(g [a][b])", app("g", app("[a]", "[b]"))});
    cases.push_back({"g[a[b]c]", app("g", "[a[b]c]")});
    cases.push_back({"g[]", app("g", "[]")});
    // Atoms that open a bracket text without closing it are still written, never matched
    // past their end.
    cases.push_back({"(g [a)", app("g", "[a")});
    cases.push_back({"g[", app("g", "[")});
    cases.push_back({"(f g[)", app("f", app("g", "["))});
    cases.push_back({"(f [a1)", app("f", app("[a", "1"))});
    // The opening bracket is already closed at the third byte, before the atom ends, so this does
    // not count as one bracket text.
    cases.push_back({"(g [a]])", app("g", "[a]]")});
    cases.push_back({"(g [a]b])", app("g", "[a]b]")});
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(term_to_source_text(c.term), c.expected);
    }
}

TEST(Printer, SpecialAtomsHaveTheirOwnForms) {
    std::vector<PrintCase> cases;
    cases.push_back({"()", atom(")")});
    cases.push_back({"()", atom("]x")});
    cases.push_back({"()", atom("")});
    cases.push_back({"(x ())", app("x", ")")});
    cases.push_back({"()a", app(")", "a")});
    cases.push_back({"(()a b)", app(app(")", "a"), "b")});
    cases.push_back({"real[1.500000e+00]", real_atom(1.5)});
    cases.push_back({"real[-2.500000e-01]", real_atom(-0.25)});
    cases.push_back({"real[0.000000e+00]", real_atom(0.0)});
    cases.push_back({"(g real[1.500000e+00])", app(atom("g"), real_atom(1.5))});
    // The three leading bytes (c) are dropped. In the rest a newline is written as [p], an opening
    // bracket as [q] and a closing one as [r], so brackets in the content cannot be confused with
    // those around it.
    cases.push_back({"cape[a[p][q]]", atom("(c)a\n[")});
    cases.push_back({"cape[]", atom("()")});
    cases.push_back({"cape[[r]x]", atom("(b)]x")});
    cases.push_back({"\n", atom("\n")});
    cases.push_back({"g\n", app("g", "\n")});
    cases.push_back({"\\", atom("\\")});
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(term_to_source_text(c.term), c.expected);
    }
    // The NUL is appended as a char and the expected text is given its length of 9, because a
    // plain C string would stop at the NUL.
    std::string raw_with_nul = std::string("(c)a", 4) + '\0' + "b";
    EXPECT_EQ(term_to_source_text(atom(raw_with_nul)), std::string("cape[a\0b]", 9));
}

// Both arguments are the same cell, and the writer must still spell it out twice.
TEST(Printer, SharedSubtermsAreWrittenAtEveryUse) {
    TermRef shared = app("h", "x");
    TermRef t = app(app(atom("g"), shared), shared);
    EXPECT_EQ(term_to_source_text(t), "(g (h x) (h x))");
}

// Terms nested far deeper than the machine stack allows are written without recursion.
TEST(Printer, DeepTermsPrintWithoutRecursion) {
    constexpr size_t kDepth = 2000000;
    // Nesting on the left shares one parenthesis, so two million arguments add only a blank and an
    // x each.
    TermRef left = atom("g");
    for (size_t i = 0; i < kDepth; ++i) left = app(std::move(left), "x");
    std::string expected = "(g";
    for (size_t i = 0; i < kDepth; ++i) expected += " x";
    EXPECT_EQ(term_to_source_text(std::move(left)), expected + ")");

    // Nesting on the right opens a parenthesis at each level, so the writer must remember two
    // million pending closings; at depth 2 the text is (g (g x)).
    TermRef right = atom("x");
    for (size_t i = 0; i < kDepth; ++i) right = app("g", std::move(right));
    expected.clear();
    for (size_t i = 0; i < kDepth; ++i) expected += "(g ";
    expected += "x" + std::string(kDepth, ')');
    EXPECT_EQ(term_to_source_text(std::move(right)), expected);
}

}  // namespace
