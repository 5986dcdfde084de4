// Text values in every shape: parts, one-atom form, order, length and canonical shape.
#include "term/text_value.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "term/bracket_text.h"
#include "tests/support/term_text.h"

namespace {

using test_support::dump_term;

// Builds the same text in different shapes and checks that the text functions agree on it. A text
// is either one bracket atom or a pair whose left side is the text so far and whose right side is
// the last element. That element is a numeral for a single byte or a bracket text for a group.
// Flattening turns a shape into one atom, and regrouping turns a shape into the canonical one, so
// the deep test can go from pairs to an atom and back.
TermRef atom(const std::string& text) {
    return termref_from_string(text);
}
TermRef pair(TermRef a, TermRef b) {
    return term_new_pair(std::move(a), std::move(b));
}
// The group that stands for a byte inside a bracket text.
TermRef numeral_of(char byte) {
    // The table is keyed by a string of one byte, and at() throws for a key it lacks instead of
    // adding an entry.
    return atom(bracket_char_table().at(std::string(1, byte)));
}

TEST(TextValueTest, MakingAndFlattening) {
    EXPECT_EQ(term_atom_text(term_from_bracket_text("abc")), "[abc]");
    EXPECT_EQ(term_atom_text(term_from_bracket_text("")), "[]");

    // A numeral on the right adds its byte, so [ab] with the numeral of e gives [abe]. A bracket
    // text on the right keeps its brackets as a group, so [ab] with [cd] gives [ab[cd]]. The inner
    // form drops just the outermost brackets.
    const struct {
        TermRef text;
        std::string flat, inner;
    } cases[] = {
        {atom("[abc]"), "[abc]", "abc"},
        {atom("[]"), "[]", ""},
        {pair(atom("[ab]"), numeral_of('e')), "[abe]", "abe"},
        {pair(atom("[ab]"), atom("[cd]")), "[ab[cd]]", "ab[cd]"},
        {pair(atom("[]"), atom("[]")), "[[]]", "[]"},
        {pair(pair(atom("[a]"), numeral_of('b')), pair(atom("[c]"), numeral_of('d'))), "[ab[cd]]",
         "ab[cd]"},
        // A numeral written inside an atom stays a group.
        {atom("[a" + bracket_numeral(200) + "]"), "[a" + bracket_numeral(200) + "]",
         "a" + bracket_numeral(200)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(term_atom_text(bracket_flatten(c.text)), c.flat) << c.flat;
        EXPECT_EQ(bracket_inner_text(c.text), c.inner) << c.flat;
    }
    TermRef text = atom("[ab]");
    // Comparing cells rather than texts shows that a text which is already one atom comes back
    // without a copy.
    EXPECT_EQ(bracket_flatten(text).get(), text.get());
}

TEST(TextValueTest, InitLastAndEmptiness) {
    TermRef abe = atom("[abe]");
    EXPECT_EQ(term_atom_text(bracket_text_init(abe)), "[ab]");
    // Splitting a single atom returns the last byte as its numeral, so both halves together form a
    // valid pair again.
    EXPECT_EQ(term_atom_text(bracket_text_last(abe)), bracket_char_table().at("e"));

    TermRef init = atom("[ab]"), last = atom("[cd]");
    TermRef both = pair(init, last);
    // A pair is already split, so its own two children are returned and no new cell is made.
    EXPECT_EQ(bracket_text_init(both).get(), init.get());
    EXPECT_EQ(bracket_text_last(both).get(), last.get());

    EXPECT_TRUE(is_empty_bracket_text(atom("[]")));
    EXPECT_FALSE(is_empty_bracket_text(atom("[a]")));
    // This pair is the text [[]], which has one element, an empty group.
    EXPECT_FALSE(is_empty_bracket_text(pair(atom("[]"), atom("[]"))));
    // Only the text "[]" is empty, not every atom of two bytes that begins a text.
    EXPECT_FALSE(is_empty_bracket_text(atom("[x")));
}

TEST(TextValueTest, BrokenArgumentsEndTheProcess) {
    // An empty text has no last element, so neither half of the split exists.
    EXPECT_DEATH(bracket_text_init(atom("[]")), "ASSERTION FAILED");
    EXPECT_DEATH(bracket_text_last(atom("[]")), "ASSERTION FAILED");
    EXPECT_DEATH(bracket_flatten(atom("12")), "ASSERTION FAILED");
    // The right side of a pair must be an element of a text, and 7 is neither a group nor a byte's
    // numeral.
    EXPECT_DEATH(term_text_length(pair(atom("[a]"), atom("7"))), "ASSERTION FAILED");
}

TEST(TextValueTest, Order) {
    // The order goes by the bytes and not by the shape: [a] with the numeral of b equals [ab], so
    // neither is less. A prefix comes first, and 0xff sorts after a, which a signed comparison
    // would reverse.
    const struct {
        TermRef a, b;
        bool less, greater;
    } cases[] = {
        {atom("[ab]"), atom("[abc]"), true, false},
        {atom("[ab]"), atom("[b]"), true, false},
        {pair(atom("[a]"), numeral_of('b')), atom("[ab]"), false, false},
        {atom("[a]"), atom("[\xff]"), true, false},
        {atom("[]"), atom("[]"), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bracket_text_less(c.a, c.b), c.less) << dump_term(c.a) << " " << dump_term(c.b);
        EXPECT_EQ(bracket_text_less(c.b, c.a), c.greater)
            << dump_term(c.a) << " " << dump_term(c.b);
    }
}

TEST(TextValueTest, Length) {
    EXPECT_EQ(term_text_length(atom("[abe]")), 5u);
    // The outer brackets and ab give 4 bytes and the group [cd] gives 4 more, the same length as
    // the flat [ab[cd]].
    EXPECT_EQ(term_text_length(pair(atom("[ab]"), atom("[cd]"))), 8u);
    // The numeral of e counts with its 18 bytes, although the one-atom form has 5.
    EXPECT_EQ(term_text_length(pair(atom("[ab]"), numeral_of('e'))), 22u);
}

TEST(TextValueTest, CanonicalShape) {
    // Groups at the end of an atom are split off from the right until a plain byte, a numeral or
    // nothing remains: [a[b][c]] becomes (([a] [b]) [c]). A group with a plain byte after it stays
    // inside, as in [[b]a], and a numeral paired on the right is drawn into the atom.
    const struct {
        TermRef text;
        std::string shape;
    } cases[] = {
        {atom("[]"), "[]"},
        {atom("[ab]"), "[ab]"},
        {atom("[a[b]]"), "([a] [b])"},
        {atom("[[b]a]"), "[[b]a]"},
        {atom("[a[b][c]]"), "(([a] [b]) [c])"},
        {atom("[a[b[c]]]"), "([a] ([b] [c]))"},
        {atom("[[b]]"), "([] [b])"},
        {pair(atom("[a]"), numeral_of('b')), "[ab]"},
        {pair(pair(atom("[a]"), atom("[b]")), atom("[]")), "(([a] [b]) [])"},
        {atom("[a" + bracket_numeral(200) + "]"), "[a" + bracket_numeral(200) + "]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dump_term(bracket_text_regroup(c.text)), c.shape) << c.shape;
    TermRef one = atom("[ab]");
    // A text already in canonical shape comes back as the same cell.
    EXPECT_EQ(bracket_text_regroup(one).get(), one.get());
}

TEST(TextValueTest, DeepTextsUseNoMachineStack) {
    const size_t n = 200000;
    // A text of n elements [x], built by appending one at a time.
    TermRef appended = atom("[]");
    for (size_t i = 0; i < n; ++i) appended = pair(std::move(appended), atom("[x]"));
    std::string inner;
    for (size_t i = 0; i < n; ++i) inner += "[x]";
    EXPECT_EQ(bracket_inner_text(appended), inner);
    // The outer brackets give 2 bytes and each [x] gives 3, which makes 600,002.
    EXPECT_EQ(term_text_length(appended), 2 + 3 * n);
    TermRef shape = bracket_text_regroup(appended);
    size_t depth = 0;
    // Each element hangs on the right of its own pair, so n steps to the left reach the empty text
    // at the bottom.
    for (TermRef t = shape; term_is_pair(t); t = term_left(t)) ++depth;
    EXPECT_EQ(depth, n);

    // A text nested n groups deep.
    TermRef nested = atom("[x]");
    // Each pass puts the text so far inside one more group, so the depth is on the right side
    // here, not on the left as above.
    for (size_t i = 0; i < n; ++i) nested = pair(atom("[]"), std::move(nested));
    std::string flat = term_atom_text(bracket_flatten(nested));
    EXPECT_EQ(flat, std::string(n, '[') + "[x]" + std::string(n, ']'));
    // Regrouping the flat atom makes new cells, so the shapes are compared as dumped text.
    EXPECT_EQ(dump_term(bracket_text_regroup(atom(flat))), dump_term(nested));
}

}  // namespace
