// Cell headers, reference counts, atom lengths, and the fatal-failure lines.
#include "term/term.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "term/fail.h"

namespace {

using namespace std::string_literals;

// Checks term cells from creation to release: the header word, the references that handles and
// pairs hold, the way an atom's text is measured, and the lines written when an invariant is
// broken. A raw cell starts with a count of zero, a TermRef around it takes the first reference,
// and a pair holds one on each child. The count shares one 64-bit word with the other fields, so
// some tests compare that word as a whole. The death tests run their statement in a child process
// and match its standard error.
TEST(TermCells, AtomHeaderAtCreation) {
    struct Case {
        std::string text;
        uint32_t cache;
    };
    // For 123 and [ab] the cache holds the byte length, 3 and 4. The names, the empty text, the
    // counted text and the nine-byte real leave it at zero.
    const Case cases[] = {{"123", 3},
                          {"[ab]", 4},
                          {"0", 1},
                          {"plus", 0},
                          {"", 0},
                          {"(a)x", 0},
                          {" 1234567"s + '\0', 0}};
    for (const Case& c : cases) {
        Term* t = term_make_atom_from_string(c.text);
        EXPECT_TRUE(term_header_is_atom(t)) << c.text;
        EXPECT_EQ(term_refcount(t), 0u) << c.text;
        EXPECT_EQ(term_analysis_bits(t), 0u) << c.text;
        // The cache starts at bit 30 of the header, so a length of 4 becomes 2^32. The check below
        // widens the value before shifting, because a 32-bit shift would lose that bit.
        EXPECT_EQ(term_cache(t), c.cache) << c.text;
        // Exactly the atom bit and the cache: nothing else is set.
        EXPECT_EQ(t->header, kAtomBit | (uint64_t(c.cache) << 30)) << c.text;
        // The new atom has no owner yet. This handle takes the first reference and gives it back
        // when the pass ends.
        TermRef keep(t);
    }
}

TEST(TermCells, PairHoldsOneReferencePerChild) {
    TermRef x = termref_from_text("x");
    {
        TermRef p = term_new_pair(x, x);
        // Header is zero apart from the one reference the handle holds.
        EXPECT_EQ(p.cell->header, 1u);
        EXPECT_EQ(term_left_cell(p.cell), x.cell);
        EXPECT_EQ(term_right_cell(p.cell), x.cell);
        // One reference belongs to the handle x and two to the pair, which counts the same child
        // once for each side.
        EXPECT_EQ(term_refcount(x.cell), 3u);
        // The result refers to p twice and to x once, which takes p from 1 to 3 and x from 3 to 4.
        TermRef q = termref_apply2(p, x, p);
        EXPECT_EQ(term_refcount(p.cell), 3u);
        EXPECT_EQ(term_refcount(x.cell), 4u);
    }
    // q is destroyed before p, and the release of p's cell gives back both references it held on
    // x.
    EXPECT_EQ(term_refcount(x.cell), 1u);
}

TEST(TermCells, HandlesCountReferences) {
    TermRef a = termref_from_text("a");
    TermRef b = termref_copy(a);
    EXPECT_EQ(term_refcount(a.cell), 2u);
    termref_assign(b, a);  // same cell: no change
    EXPECT_EQ(term_refcount(a.cell), 2u);
    TermRef c = termref_from_text("c");
    // Assigning over a handle gives up the old cell and takes the new one: a falls from 2 to 1 and
    // c rises to 2.
    termref_assign(b, c);
    EXPECT_EQ(term_refcount(a.cell), 1u);
    EXPECT_EQ(term_refcount(c.cell), 2u);
    termref_release(std::move(b));
    EXPECT_EQ(term_refcount(c.cell), 1u);
    TermRef moved = std::move(c);
    EXPECT_EQ(c.cell, nullptr);
    EXPECT_EQ(term_refcount(moved.cell), 1u);
}

TEST(TermCells, RetainKeepsOtherHeaderFields) {
    Term* t = term_make_atom("123");
    term_set_arity(t, -51);
    term_set_pending(t);
    // The fields are saved before a handle exists, so the comparison below shows whether counting
    // up to 2 disturbs the neighbouring bits.
    uint64_t fields = t->header & ~kRefcountMask;
    TermRef h(t);
    TermRef h2 = h;
    EXPECT_EQ(t->header & ~kRefcountMask, fields);
    EXPECT_EQ(term_refcount(t), 2u);
    EXPECT_EQ(term_arity_code(t), 1u);
}

TEST(TermCells, AtomTextLengthByFormat) {
    // The group in front gives the payload size: (c) goes with three bytes, (a_) with 64 and ()
    // with none. Zero bytes in the payload therefore do not end the text, whereas a plain name
    // stops at its first one.
    std::string raw = "(c)"s + '\0' + "\xff" + '\0';  // payload of three bytes
    std::string real = " "s + std::string(8, '\0');
    std::string name = "ab"s + '\0' + "cd";
    struct Case {
        std::string made;
        std::string text;
    };
    const Case cases[] = {
        {raw, raw},
        {real, real},
        {name, "ab"},
        {"123", "123"},
        {"[a[b]c]", "[a[b]c]"},
        {"()", "()"},
        {"", ""},
        {"(a_)" + std::string(64, 'q'), "(a_)" + std::string(64, 'q')},
    };
    for (const Case& c : cases) {
        TermRef t = termref_from_string(c.made);
        EXPECT_EQ(term_atom_text(t), c.text);
    }
    TermRef empty = termref_from_text("");
    EXPECT_EQ(term_first_char(empty), 0);
    // A pair has no text of its own and answers like the empty atom, so these two calls cannot
    // tell them apart.
    TermRef pair = term_new_pair(empty, empty);
    EXPECT_EQ(term_first_char(pair), 0);
    EXPECT_EQ(term_atom_text(pair), "");
}

TEST(TermCells, LongBracketAndNumberAtomsAreMeasuredByScanning) {
    // 2^26 is the smallest length that the cache field refuses, so the cache stays zero and the
    // length has to come from the bytes.
    const size_t n = size_t(1) << 26;
    std::string bracket = "[" + std::string(n - 2, 'a') + "]";
    bracket.append("tail");  // after the closing bracket: not part of the text
    TermRef b = termref_from_string(bracket);
    EXPECT_EQ(term_cache(b.cell), 0u);
    EXPECT_EQ(term_atom_text(b).size(), n);
    TermRef d = termref_from_string(std::string(n, '7'));
    EXPECT_EQ(term_cache(d.cell), 0u);
    EXPECT_EQ(term_atom_text(d).size(), n);
}

// A text shorter than 9 bytes that begins with a blank used to be read past
// the end of its cell, since such atoms are measured as reals.
TEST(TermCells, ShortBlankAtomsAreReadInsideTheirCell) {
    TermRef t = termref_from_string(" x");
    EXPECT_EQ(term_atom_text(t), " x"s + std::string(7, '\0'));
}

TEST(TermCells, ReleasingADeepTreeTakesNoStack) {
    TermRef x = termref_from_text("x");
    TermRef t = x;
    for (int i = 0; i < 10'000'000; ++i) t = term_new_pair(x, std::move(t));
    // The innermost pair holds x on both sides, so ten million pairs hold 10,000,001 references
    // and the handle x adds one.
    EXPECT_EQ(term_refcount(x.cell), 10'000'002u);
    // Dropping the top pair releases the whole chain. One nested call per pair would need ten
    // million stack frames.
    t = x;
    EXPECT_EQ(term_refcount(x.cell), 2u);
}

using TermCellsDeath = ::testing::Test;

TEST(TermCellsDeath, BrokenInvariantsWriteTheAssertionLine) {
    // A fresh atom has a count of zero, so there is no reference to release. The pattern accepts
    // any line number, which lets term.cpp change freely.
    EXPECT_DEATH(
        {
            Term* t = term_make_atom("a");
            term_release(t);
        },
        "^ASSERTION FAILED:term\\.cpp:[0-9]+\n$");
    EXPECT_DEATH(term_left(termref_from_text("a")), "^ASSERTION FAILED:term\\.cpp:[0-9]+\n$");
    EXPECT_DEATH(term_set_arity(term_make_atom("a"), 12), "^ASSERTION FAILED:term\\.cpp:[0-9]+\n$");
    EXPECT_DEATH(term_set_cache_field(term_make_atom("a"), uint64_t(1) << 26),
                 "ASSERTION FAILED:term\\.cpp:[0-9]+");
    EXPECT_DEATH(termref_from_text(nullptr), "ASSERTION FAILED:term\\.cpp:[0-9]+");
    EXPECT_DEATH(
        {
            Term* t = term_make_atom("a");
            t->header |= kRefcountMask;  // the 2^30-th reference does not fit
            term_retain(t);
        },
        "ASSERTION FAILED:term\\.cpp:[0-9]+");
}

// The pattern also needs the word to be written out before the process ends; text left in a buffer
// would be missing from the match.
TEST(TermCellsDeath, FailFatalWritesItsWordToStandardOutputFirst) {
    // Standard output goes to standard error, so the order of the two lines shows.
    EXPECT_DEATH(
        {
            dup2(2, 1);
            fail_fatal("nopqchar");
        },
        "^TAVOFAIL: nopqchar\nASSERTION FAILED:fail\\.cpp:[0-9]+\n$");
}

}  // namespace
