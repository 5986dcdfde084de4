// Unfolding of number, text and real atoms, and reading the unfoldings back.
#include "engine/unfold.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/decode.h"
#include "engine/step.h"
#include "front/prelude.h"
#include "numbers/bignum.h"
#include "numbers/bits.h"
#include "term/bracket_text.h"
#include "tests/engine/terms.h"

namespace {

// In these rows the head is H just where the text begins with two zeros and K elsewhere. The tail
// is again a number text, except that "0" and "00" end in the atom K. For the plain numbers, an
// even one leaves a zero before its half: 12 gives "06", while 5 gives "2".
TEST(NumberCells, HeadAndTailOfTheCode) {
    struct Case {
        const char* text;
        const char* head;
        const char* tail;
    } cases[] = {{"0", "K", "K"},   {"00", "H", "K"},  {"5", "K", "2"},    {"2", "K", "01"},
                 {"01", "K", "00"}, {"001", "H", "0"}, {"000", "H", "00"}, {"12", "K", "06"}};
    for (const Case& c : cases) {
        EXPECT_EQ(term_atom_text(number_head_cell(c.text)), c.head) << c.text;
        EXPECT_EQ(term_atom_text(number_tail_cell(c.text)), c.tail) << c.text;
    }
}

// "0," once reached the bit-string code as a code without data bits and ended the process;
// an atom with other bytes than digits has no tail and unfolds to "Z".
TEST(NumberCells, AtomsWithOtherBytesUnfoldToTheFailureAtom) {
    // The final "0" is the control case: it is all digits, so it must unfold, while the four
    // before it must be refused.
    for (const char* text : {"0,", "00,", "9,", "1x", "0"}) {
        bool digits = std::strcmp(text, "0") == 0;
        EXPECT_EQ(number_text_unfolds(text), digits) << text;
        if (!digits) {
            EXPECT_EQ(term_atom_text(number_tail_cell(text)), "Z") << text;
        }
    }
    install_prelude();
    // Goes through evaluate as well, so the evaluator must reach the same failure atom as the
    // direct call to number_tail_cell above.
    EXPECT_EQ(show(evaluate(term_new_pair(termref_from_text("0,"), termref_from_text("K")))), "Z");
}

std::string join(TermRef t) {
    return term_atom_text(join_bracket_list(std::move(t)));
}

// A list unfolds from its end: J takes the list without its last element, then that element, and
// the empty list is K. For [[][[]]] the shorter list [[]] and the last element [[]] both give (J K
// K). Applying one list to another appends the argument as one element, so ([] []) has the shape
// of [[]].
TEST(TextUnfolding, ShapesOfTheList) {
    EXPECT_EQ(show(bracket_text_unfold(sx("[]"))), "K");
    EXPECT_EQ(show(bracket_text_unfold(sx("[[]]"))), "(J K K)");
    EXPECT_EQ(show(bracket_text_unfold(sx("[[][[]]]"))), "(J (J K K) (J K K))");
    EXPECT_EQ(show(bracket_text_unfold(sx("([] [])"))), "(J K K)");
}

TEST(TextUnfolding, JoiningGivesTheOneAtomFormBack) {
    std::string every_byte = "[";
    // The counter is an int because a char could not count up to 256. The newline and both
    // brackets are left out because they come back as numerals, not as themselves, as a later test
    // shows.
    for (int b = 0; b < 256; ++b)
        if (b != '\n' && b != '[' && b != ']') every_byte.push_back(char(b));
    every_byte += "]";
    for (const std::string& text : {std::string("[a]"), std::string("[ab]"), std::string("[a[b]c]"),
                                    std::string("[[[]]]"), every_byte}) {
        EXPECT_EQ(join(bracket_text_unfold(termref_from_string(text))), text) << text;
    }
    EXPECT_EQ(join(bracket_text_unfold(sx("([ab] [cd])"))), "[ab[cd]]");
    // A numeral appended as an element is read back as the letter it stands for, here a, so the
    // joined text does not show which of the two forms was given.
    EXPECT_EQ(join(bracket_text_unfold(
                  term_new_pair(sx("[ab]"), termref_from_string(bracket_numeral(199))))),
              "[aba]");
}

TEST(TextUnfolding, EveryNodeHasItsOwnAtoms) {
    TermRef u = bracket_text_unfold(sx("[[][]]"));  // ((J ((J K) K)) K)
    TermRef inner = term_right(term_left(u));
    // Comparing get() compares cells, not contents: both atoms read J, and both on the next line
    // read K, yet each node must hold cells of its own. The tree of a real follows the opposite
    // rule for its node atom.
    EXPECT_NE(term_left(term_left(u)).get(), term_left(term_left(inner)).get());
    EXPECT_NE(term_right(u).get(), term_right(inner).get());
}

// A text changed in place can hold a newline or a stray bracket; unfolding it
// must not end the process: such a byte unfolds as its own numeral.
TEST(TextUnfolding, BytesOutsideTheTableUnfoldAsTheirNumerals) {
    EXPECT_EQ(join(bracket_text_unfold(termref_from_string("[a\nb]"))),
              "[a" + bracket_numeral(390) + "b]");
    // The last bracket closes the list, so the one before it is the stray. In the next case the
    // first bracket opens the list and the second is the stray.
    EXPECT_EQ(join(bracket_text_unfold(termref_from_string("[a]]"))),
              "[a" + bracket_numeral(392) + "]");
    EXPECT_EQ(join(bracket_text_unfold(termref_from_string("[[a]"))),
              "[" + bracket_numeral(391) + "a]");
}

// Nesting of a million levels, first inside one atom and then as a left-leaning chain of pairs.
// Unfolding or joining with one nested call per level would risk running out of stack here.
TEST(TextUnfolding, DeepTextsInAtomsAndPairs) {
    const int depth = 1000000;
    std::string nested = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_EQ(join(bracket_text_unfold(termref_from_string(nested))), nested);
    TermRef chain = termref_from_text("[]"), empty = termref_from_text("[]");
    // Each application appends one empty list, so the chain must join to a flat list of a million
    // [] and not to a nested one.
    for (int i = 0; i < depth; ++i) chain = termref_apply(chain, empty);
    std::string flat = "[";
    for (int i = 0; i < depth; ++i) flat += "[]";
    EXPECT_EQ(join(bracket_text_unfold(chain)), flat + "]");
}

// Builds the atom of a real: a blank, then the eight bytes of the pattern, lowest first. Shifting
// instead of copying memory keeps that order the same on every host.
TermRef real_of(uint64_t w) {
    std::string text = " ";
    for (int i = 0; i < 8; ++i) text.push_back(char((w >> (8 * i)) & 0xff));
    return termref_from_string(text);
}

// Copies the pattern instead of converting the value, so the sign of -0.0 survives.
uint64_t bits_of(double d) {
    uint64_t w;
    std::memcpy(&w, &d, 8);
    return w;
}

// The 64 leaves of a double tree, left to right, as "K" and "H".
std::string leaves(const TermRef& tree) {
    std::vector<TermRef> level{tree};
    // Each node has the form ((node a) b), so a is the right part of its left part. Six rounds of
    // doubling turn the root into 64 leaves, still in order from left to right.
    for (int depth = 0; depth < 6; ++depth) {
        std::vector<TermRef> down;
        for (const TermRef& node : level) {
            down.push_back(term_right(term_left(node)));
            down.push_back(term_right(node));
        }
        level = down;
    }
    std::string out;
    for (const TermRef& leaf : level) out += term_atom_text(leaf);
    return out;
}

std::string ones_at(std::initializer_list<int> positions) {
    std::string s(64, 'H');
    for (int p : positions) s[p] = 'K';
    return s;
}

// K is a set bit, and the leaf index is the bit number. The exponent field of 1.0 is 1023, which
// sets bits 52 to 61. For -2.5, which is -1.25 times 2, the sign is bit 63, the exponent 1024 is
// bit 62 and the fraction 0.25 is bit 50.
TEST(RealUnfolding, LeavesAreTheBitsLowestFirst) {
    EXPECT_EQ(leaves(real_unfold(real_of(bits_of(1.0)))),
              ones_at({52, 53, 54, 55, 56, 57, 58, 59, 60, 61}));
    EXPECT_EQ(leaves(real_unfold(real_of(bits_of(-2.5)))), ones_at({50, 62, 63}));
    EXPECT_EQ(leaves(real_unfold(real_of(bits_of(0.0)))), ones_at({}));
    EXPECT_EQ(leaves(real_unfold(real_of(bits_of(-0.0)))), ones_at({63}));
}

TEST(RealUnfolding, DecodingGivesThePatternBack) {
    for (uint64_t w :
         {uint64_t{0}, ~uint64_t{0}, uint64_t{0x7ff8000000000001}, uint64_t{0x0123456789abcdef},
          uint64_t{1} << 63, uint64_t{0x8000000000000001}}) {
        TermRef real = real_of(w);
        TermRef tree = real_unfold(real);
        EXPECT_TRUE(is_double_tree(tree));
        // Compares bytes and not doubles, because one of the patterns is a NaN, which is unequal
        // to itself. The substr drops the leading blank of the atom.
        EXPECT_EQ(bytes_from_double_tree(tree), term_atom_text(real).substr(1)) << std::hex << w;
    }
}

TEST(RealUnfolding, OneAtomOfEachLetterPerUnfolding) {
    TermRef tree = real_unfold(real_of(0x00000000ffffffff));
    TermRef low = term_right(term_left(tree));
    // Within one tree the root and its left child share the same node atom cell.
    EXPECT_EQ(term_left(term_left(tree)).get(), term_left(term_left(low)).get());
    EXPECT_NE(real_unfold(real_of(0)).get(), tree.get());
    EXPECT_EQ(leaves(tree), std::string(32, 'K') + std::string(32, 'H'));
}

TEST(RealUnfolding, ARealAppliedToATruthAtomSelectsAHalf) {
    install_prelude();
    TermRef real = real_of(bits_of(1.0));
    TermRef tree = real_unfold(real);
    // K selects the left half, bits 0 to 31, and H the right half. For 1.0 the left half is all H
    // and the right half holds the ten set bits, so a swapped selection would show.
    EXPECT_EQ(show(evaluate(term_new_pair(real, termref_from_text("K")))),
              show(term_right(term_left(tree))));
    EXPECT_EQ(show(evaluate(term_new_pair(real, termref_from_text("H")))), show(term_right(tree)));
    reset_globals();
}

}  // namespace

namespace {

// The tail of a number atom is computed from its digits in one pass; it must be the atom of
// the halved code, for short and long texts, integers of both signs and exact numbers.
TEST(NumberUnfolding, TailsFromDigitsAgreeWithHalvedCodes) {
    std::vector<std::string> texts = {"1",  "2",   "3",    "4",         "7",         "8",
                                      "9",  "10",  "01",   "02",        "03",        "04",
                                      "08", "016", "0100", "099999999", "0100000000"};
    std::string big = "1";
    for (int i = 0; i < 80; ++i) {
        // Multiplies by 7 on every third step and by 2 otherwise, giving 7, 14, 28, 196 and so on
        // up to 39 digits, well past what 64 bits can hold. Each value is also tried behind one,
        // two and four zeros.
        big = decimal_limbs_to_text(
            decimal_limbs_mul(decimal_limbs_from_text(big), decimal_limbs_from_u64(i % 3 ? 2 : 7)));
        texts.push_back(big);
        texts.push_back("0" + big);
        texts.push_back("00" + big);
        texts.push_back("0000" + big);
    }
    for (const char* t : {"000", "0000", "001", "002", "003", "0010", "00012"})
        texts.push_back(t);
    for (const std::string& t : texts) {
        // The expected text takes the long way: digits to bits, halve, and back to digits. Plain
        // "0" and "00" are not in the list; their tail is the atom K, which the first test checks.
        std::string expected = bits_to_number_text(bits_half(decimal_text_to_bits(t)));
        EXPECT_EQ(term_atom_text(number_tail_cell(t)), expected) << t;
    }
}

}  // namespace
