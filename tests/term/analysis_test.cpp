// Analysis bits, caches and masks, the queries on them, and value kinds.
#include "term/analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "term/kind.h"
#include "term_reader.h"

namespace {

using term_test::read;

// The mask bit of a one-letter variable: 'a' is bit 0 and 'x' is bit 23. Holds for 'a' to 'z'
// only.
uint32_t bit(char c) {
    return uint32_t(1) << (c - 'a');
}

// The definition tables are shared by the whole process, so they are emptied before and after each
// test; otherwise a name defined in one test would change the arities seen in the next.
class Analysis : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing comes first, as it would also drop the prelude.
        term_test::clear_tables();
        term_test::define_small_prelude();
    }
    void TearDown() override { term_test::clear_tables(); }
};

struct BitsCase {
    std::string term;
    // Here n is the number of arguments still wanted: 54 is two, 53 one, 52 none, 51 one too many.
    unsigned bits;  // 64 * pending + n + 52, or 64 for a text
    // A mask of free variables for most terms, but a length for numbers and bracket texts: "123"
    // gives 3 and "[ab]" gives 4, the brackets included.
    uint32_t cache;
};

TEST_F(Analysis, BitsAndCache) {
    const BitsCase cases[] = {
        {")", 53, 0},
        {")foo", 53, 0},
        {"]", 54, 0},
        {"(] K)", 53, 0},  // a raised error waits for its second argument
        {"[ab]", 64, 4},
        {"123", 53, 3},
        {"'(a)x'", 53, 0},
        {"'()'", 53, 0},
        {"K", 54, 0},
        {"eleven", 63, 0},  // twelve binders count as eleven
        {"x", 63, bit('x')},
        {"(K x)", 53, bit('x')},
        {"(K 5)", 53, 0},              // a number's cached length is no mask
        {"(I x)", 52, bit('x')},       // saturated
        {"(K (I x))", 117, bit('x')},  // saturated argument: pending
        {"(K I x)", 52, bit('x')},
        {"((K (I x)) y)", 116, bit('x') | bit('y')},
        {"(K (5 x))", 117, bit('x')},  // a number applied to something is saturated too
        {"(K K K K)", 51, 0},          // one argument too many
        {"(eleven a b c)", 63, bit('a') | bit('b') | bit('c')},
        {"(\\ x)", 54, bit('x')},
        {"((\\ x) (x y))", 53, bit('y')},
        {"((\\ x) (K (I y)))", 53, bit('y')},  // a lambda is a value whatever its body
        {"((\\ x) x)", 53, 0},
        {"({ y)", 54, bit('y')},
        {"({ y z)", 53, bit('z')},
        {"({ y z (y q))", 52, bit('z') | bit('q')},
        {"({ y y (y q))", 52, bit('y') | bit('q')},  // y binds in the body, not in z
        {"([ab] [cd])", 64, 8},
        {"([abcd] ([x] [y]))", 64, 12},
        {"([abcd] ([ [))", 64, 0},  // a part shorter than two bytes leaves 0
        {"([ab] K)", 52, 0},
        {"([ab] x)", 52, bit('x')},
        {"(K [ab])", 53, 0},
    };
    for (const BitsCase& c : cases) {
        TermRef t = read(c.term);
        // The two getters below take the bare cell, so the analysis has to be done before them.
        term_analyze(t);
        EXPECT_EQ(term_analysis_bits(t.cell), c.bits) << c.term;
        EXPECT_EQ(term_cache(t.cell), c.cache) << c.term;
    }
}

TEST_F(Analysis, AtomsWithoutANameText) {
    // These atoms need no definition: each counts as a value that wants one argument, whereas an
    // undefined name such as "foo" fails an assertion in BrokenInvariants.
    const std::string texts[] = {"", " " + std::string(8, '\0'), "AB", "a1", "5x"};
    for (const std::string& text : texts) {
        TermRef t = termref_from_string(text);
        EXPECT_EQ(term_arity_left(t), 1) << text;
        EXPECT_TRUE(term_is_value(t)) << text;
    }
}

TEST_F(Analysis, NameArityIsFixedAtFirstAnalysis) {
    // Making the atom does not analyse it, so the definition on the next line still counts.
    TermRef f = termref_from_text("f");
    term_test::define("f", 2);
    EXPECT_EQ(term_arity_left(f), 2);
    term_test::define("f", 5);
    // The arity is kept in the atom's own cell, so the new definition does not reach it. A new
    // atom with the same text is analysed afresh and gets 5. Definitions must therefore be in
    // place before a term is first queried.
    EXPECT_EQ(term_arity_left(f), 2);
    EXPECT_EQ(term_arity_left(termref_from_text("f")), 5);
}

TEST_F(Analysis, Queries) {
    struct Case {
        std::string term;
        int64_t arity;
        bool value;
        // Numbers and texts answer 0 here although their cache is not 0, because it holds a
        // length.
        uint32_t mask;
        bool text;
    };
    const Case cases[] = {
        {"[ab]", 1, true, 0, true},
        {"([a] [b])", 1, true, 0, true},
        {"77", 1, true, 0, false},
        {"x", 11, true, bit('x'), false},
        {"(I x)", 0, false, bit('x'), false},
        {"(K (I x))", 1, false, bit('x'), false},
        {"(K K K K)", -1, false, 0, false},
    };
    for (const Case& c : cases) {
        TermRef t = read(c.term);
        EXPECT_EQ(term_arity_left(t), c.arity) << c.term;
        EXPECT_EQ(term_is_value(t), c.value) << c.term;
        EXPECT_EQ(term_free_variable_mask(t), c.mask) << c.term;
        EXPECT_EQ(is_bracket_text(t), c.text) << c.term;
    }
}

TEST_F(Analysis, LowestArityStopsCountingDown) {
    TermRef t = read("K");
    for (int i = 0; i < 60; ++i) t = term_new_pair(std::move(t), read("K"));
    // K wants 2, so 60 arguments would give -58, but the count stops at -51. There the stored n +
    // 52 is 1, so it never falls to 0 or below.
    EXPECT_EQ(term_arity_left(t), -51);
}

TEST_F(Analysis, HeadsAndBinders) {
    for (const char* name : {"A", "G", "Y", "&", "|"}) term_test::define(name, 1);
    struct Case {
        std::string term;
        bool lazy;
        // A binder is recognised only with all its arguments: "({ y z w)" gives 'i' but "({ y z)"
        // gives 'o'. The head must also be the bare binder atom, so "(\x x y)", whose head is the
        // atom "\x", gives 'o'.
        char binder;
    };
    const Case cases[] = {
        {"(Kx a b)", true, 'o'},    {"(A x)", true, 'o'},       {"(& x)", true, 'o'},
        {"(| x)", true, 'o'},       {"(G x)", false, 'o'},      {"(Y x)", false, 'o'},
        {"(plus a b)", false, 'o'}, {"([a] [b])", false, 'o'},  {"(([a] K) x)", false, 'o'},
        {"Z", true, 'o'},           {"((\\ x) y)", false, 'u'}, {"(\\x x y)", false, 'o'},
        {"({ y z w)", false, 'i'},  {"({ y z)", false, 'o'},    {"({x y z w)", false, 'o'},
    };
    for (const Case& c : cases) {
        TermRef t = read(c.term);
        EXPECT_EQ(term_head_is_nonduplicating(t), c.lazy) << c.term;
        EXPECT_EQ(term_binder_kind(t), c.binder) << c.term;
    }
}

TEST_F(Analysis, DataLengthIsTheWholeText) {
    std::string raw = "(b)" + std::string(2, '\0');
    // Zero bytes count after a leading parenthesis: 3 + 2 = 5. The same holds below for the atom
    // that starts with a blank, 1 + 8 = 9.
    EXPECT_EQ(term_atom_data_length(termref_from_string(raw)), 5u);
    EXPECT_EQ(term_atom_data_length(termref_from_string(" " + std::string(8, '\0'))), 9u);
    EXPECT_EQ(term_atom_data_length(termref_from_string("12")), 2u);
    // The explicit length 4 is needed to get the zero byte and the c into the string at all. In
    // this atom the count ends at the zero byte, so the answer is 2.
    EXPECT_EQ(term_atom_data_length(termref_from_string(std::string("ab\0c", 4))), 2u);
    // A pair has no data of its own and answers 0.
    EXPECT_EQ(term_atom_data_length(read("(K x)")), 0u);
}

TEST_F(Analysis, Kinds) {
    // A number is 'i' only without leading zeros: "0" is, "00" and "007" are not. For a pair of
    // the shape ((J b) rest) the atom b decides, K giving 'i' and H giving 'o', and "((Jx Kq) 5)"
    // shows that only the first letters of both atoms matter.
    const std::pair<std::string, char> cases[] = {
        {"0", 'i'},         {"5", 'i'},         {"00", 'o'},          {"007", 'o'},
        {"[]", 'u'},        {"([a] [b])", 'u'}, {"[abc", 'u'},        {"K", 'w'},
        {"plus", 'w'},      {"undefined", 'w'}, {"'()'", 'a'},        {"'(a)q'", 'a'},
        {"((J K) Z)", 'i'}, {"((J H) Z)", 'o'}, {"((J I) Z)", 'w'},   {"((Jx Kq) 5)", 'i'},
        {"((K K) Z)", 'w'}, {"(K x)", 'w'},     {"(([a] K) x)", 'w'}, {"(J K)", 'w'},
    };
    for (const auto& [term, kind] : cases) EXPECT_EQ(term_kind(read(term)), kind) << term;
    // The empty atom has no first byte to judge by and falls to 'w'.
    EXPECT_EQ(term_kind(termref_from_text("")), 'w');
    EXPECT_EQ(term_kind(termref_from_string(" " + std::string(8, '\x01'))), 'e');
}

TEST_F(Analysis, TruthMask) {
    // The highest bit shows that all 64 bits of the mask come through. A true atom returns the
    // mask unchanged, a false one 0.
    const uint64_t top = uint64_t(1) << 63;
    EXPECT_EQ(truth_mask(read("K"), top), top);
    EXPECT_EQ(truth_mask(read("Kq"), 5), 5u);
    EXPECT_EQ(truth_mask(read("H"), top), 0u);
    // Passes if it returns; BrokenInvariants holds the failing case.
    assert_truth_atom(read("H"));
}

using AnalysisDeath = Analysis;

TEST_F(AnalysisDeath, BrokenInvariants) {
    // Anchored at both ends, so the assertion line must be all that is printed. The line number is
    // left open, so edits to analysis.cpp do not break the test.
    const char* line = "^ASSERTION FAILED:analysis\\.cpp:[0-9]+\n$";
    EXPECT_DEATH(term_analyze(read("foo")), line);
    // The undefined name is found inside a pair too, since analysing a pair analyses its parts.
    EXPECT_DEATH(term_analyze(read("(K Q)")), line);
    EXPECT_DEATH(assert_bracket_text(read("(K x)")), line);
    EXPECT_DEATH(assert_closed(read("(K x)")), line);
    // The counterparts that must return normally: here x is bound by the lambda, so the term is
    // closed, unlike "(K x)" above.
    assert_closed(read("((\\ x) x)"));
    assert_bracket_text(read("([a] [b])"));
    // These two checks live in kind.cpp, hence the other file name in the pattern.
    EXPECT_DEATH(truth_mask(read("Z"), 1), "^ASSERTION FAILED:kind\\.cpp:[0-9]+\n$");
    EXPECT_DEATH(assert_truth_atom(read("(K x)")), "^ASSERTION FAILED:kind\\.cpp:[0-9]+\n$");
}

// A plain TEST under its own suite name, because the fixture would define the prelude and
// googletest does not allow TEST and TEST_F in one suite.
TEST(AnalysisWithoutPrelude, BackslashNeedsItsDefinition) {
    term_test::clear_tables();
    EXPECT_DEATH(term_analyze(termref_from_text("\\")),
                 "^ASSERTION FAILED:analysis\\.cpp:[0-9]+\n$");
}

}  // namespace
