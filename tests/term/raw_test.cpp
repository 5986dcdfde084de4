// Raw atoms: their format, payloads, order, conversion and parts.
#include "term/raw.h"

#include <gtest/gtest.h>

#include <string>

#include "term/kind.h"
#include "tests/support/term_text.h"

namespace {

using namespace std::string_literals;

// Tests raw atoms, whose text is a length in base 64 between round brackets followed by the
// payload bytes. The tests build atoms with make_raw_atom, then read them back through the
// payload, index, order, conversion and splitting functions. Payloads may hold any byte, NUL
// included, so lengths come from the header and not from a terminator. Functions given an atom of
// the wrong shape or size must stop with an assertion.
TEST(Raw, Format) {
    const std::pair<size_t, std::string> lengths[] = {{0, ""},    {1, "a"},    {26, "y"},
                                                      {27, "0"},  {63, "~"},   {64, "a_"},
                                                      {65, "aa"}, {300, "dH"}, {4096, "a__"}};
    // Digits run from the most significant down, without leading zeros, and zero is written as no
    // digits at all. For 300, 4 * 64 + 44 gives "d" for 4 and "H" for 44.
    for (const auto& [n, digits] : lengths) {
        std::string payload(n, '\0');
        // The first byte is NUL for every non-empty payload, so code that stops at a terminator
        // would fail at once.
        for (size_t i = 0; i < n; ++i) payload[i] = char(i * 7);
        TermRef t = make_raw_atom(payload);
        EXPECT_EQ(term_atom_text(t), "(" + digits + ")" + payload) << n;
        EXPECT_EQ(raw_payload(t), payload) << n;
        EXPECT_EQ(raw_payload_length(t), n);
        EXPECT_EQ(raw_close_index(t), digits.size() + 1);
        EXPECT_EQ(raw_payload_offset(t), digits.size() + 2);
        EXPECT_EQ(term_kind(t), 'a');
    }
    EXPECT_EQ(raw_payload(make_raw_atom("\x80\xff\0"s)), "\x80\xff\0"s);
}

TEST(Raw, Digits) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (is_digit_char(char(b))) all += char(b);
    EXPECT_EQ(all.size(), 64u);
    // The order is not quite alphabetical: u stands before s, and z before x. Computing a digit by
    // subtracting 'a' would therefore give wrong values for some letters.
    const std::string alphabet = "_abcdefghijklmnopqrustvwzxy0123456789ABCDEFGHIJKLMNOPQRUSTVWZXY~";
    for (int v = 0; v < 64; ++v) EXPECT_EQ(digit_value(alphabet[v]), v);
    EXPECT_TRUE(is_digit_value(0));
    EXPECT_TRUE(is_digit_value(63));
    EXPECT_FALSE(is_digit_value(64));
    EXPECT_FALSE(is_digit_value(-1));
    // The anchors demand that the assertion line is all that the dying process writes to its error
    // stream.
    EXPECT_DEATH(digit_value(')'), "^ASSERTION FAILED:raw\\.cpp:[0-9]+\n$");
}

TEST(Raw, Order) {
    EXPECT_TRUE(raw_less(make_raw_atom("ab"), make_raw_atom("abc")));
    EXPECT_FALSE(raw_less(make_raw_atom("abc"), make_raw_atom("ab")));
    // Bytes compare as unsigned; with signed char, 0xff would be -1 and sort before "a".
    EXPECT_TRUE(raw_less(make_raw_atom("a"), make_raw_atom("\xff")));
    // Equal payloads are not less than each other, as a strict ordering requires.
    EXPECT_FALSE(raw_less(make_raw_atom("ab"), make_raw_atom("ab")));
    EXPECT_TRUE(raw_less(make_raw_atom(""), make_raw_atom("\0"s)));
    // The payload decides, not the length written in front of it.
    EXPECT_TRUE(raw_less(make_raw_atom(std::string(64, 'a')), make_raw_atom("b")));
}

TEST(Raw, ToBracketAtom) {
    const std::pair<std::string, std::string> cases[] = {
        {"a[b]c", "[a[b]c]"}, {"", "[]"},    {"][", "Z"},        {"[", "Z"},
        {"]", "Z"},           {"a\nb", "Z"}, {"[[]]", "[[[]]]"},
    };
    for (const auto& [payload, text] : cases) {
        // The payload is wrapped in one more pair of square brackets only if its own brackets nest
        // properly and it holds no newline. Equal counts are not enough: "][" closes before it
        // opens and gives "Z".
        TermRef t = raw_to_bracket_atom(make_raw_atom(payload));
        EXPECT_EQ(term_atom_text(t), text) << payload;
        if (text != "Z") {
            // The cached value must be the length of the new text, outer brackets included.
            EXPECT_EQ(term_cache(t.cell), text.size());
        }
    }
}

TEST(Raw, PartsJoinToThePayload) {
    struct Case {
        std::string payload, left, right;
    };
    const Case cases[] = {
        {"ab", "a", "b"},       {"abc", "ab", "c"},           {"abcd", "ab", "cd"},
        {"abcde", "abcd", "e"}, {"abcdefgh", "abcd", "efgh"}, {"abcdefghi", "abcdefgh", "i"},
    };
    // The left part takes the largest power of two strictly below the length: 5 bytes split as 4
    // and 1, but 8 split as 4 and 4. Both parts are thus non-empty from two bytes up.
    for (const Case& c : cases) {
        EXPECT_EQ(raw_payload(raw_left_part(make_raw_atom(c.payload))), c.left) << c.payload;
        EXPECT_EQ(raw_payload(raw_right_part(make_raw_atom(c.payload))), c.right) << c.payload;
    }
    // No byte is shared and none is lost, whatever the length.
    for (size_t n = 2; n < 300; ++n) {
        std::string payload(n, '\0');
        for (size_t i = 0; i < n; ++i) payload[i] = char(i);
        TermRef t = make_raw_atom(payload);
        EXPECT_EQ(raw_payload(raw_left_part(t)) + raw_payload(raw_right_part(t)), payload) << n;
    }
    // A payload of one byte or none cannot give two non-empty parts.
    EXPECT_DEATH(raw_left_part(make_raw_atom("a")), "^ASSERTION FAILED:raw\\.cpp:[0-9]+\n$");
    EXPECT_DEATH(raw_right_part(make_raw_atom("")), "^ASSERTION FAILED:raw\\.cpp:[0-9]+\n$");
}

// Reads the leaves of a byte tree from left to right.
std::string leaves(const TermRef& t) {
    // An inner node has the shape ((tag left) right), so the tag is stepped over and only the two
    // subtrees are read. A pair whose left child is an atom does not fit this walk.
    if (!term_is_pair(t)) return term_atom_text(t);
    return leaves(term_right(term_left(t))) + leaves(term_right(t));
}

TEST(Raw, ByteToTree) {
    TermRef tree = raw_byte_to_tree(make_raw_atom("\xa5"));
    EXPECT_EQ(leaves(tree), "IHIHHIHI");
    EXPECT_EQ(test_support::dump_term(tree),
              "((V ((J ((J I) H)) ((J I) H))) ((J ((J H) I)) ((J H) I)))");
    // The root carries a different tag from the nodes below it, which all carry "J" in the dump
    // above.
    EXPECT_EQ(term_atom_text(term_left(term_left(tree))), "V");
    EXPECT_EQ(term_atom_text(term_left(term_left(term_right(tree)))), "J");
    EXPECT_EQ(leaves(raw_byte_to_tree(make_raw_atom("\0"s))), "HHHHHHHH");
    EXPECT_DEATH(raw_byte_to_tree(make_raw_atom("ab")), "^ASSERTION FAILED:raw\\.cpp:[0-9]+\n$");
}

TEST(Raw, ReadingANonRawAtomIsAnAssertion) {
    const char* line = "^ASSERTION FAILED:raw\\.cpp:[0-9]+\n$";
    EXPECT_DEATH(raw_payload(termref_from_text("abc")), line);
    EXPECT_DEATH(assert_raw_atom(term_new_pair(make_raw_atom(""), make_raw_atom(""))), line);
    // The empty payload has no length digits, so "()" is a complete raw atom.
    assert_raw_atom(termref_from_text("()"));
}

}  // namespace
