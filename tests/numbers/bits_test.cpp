// Bit strings, codes of number atoms, and number terms.
#include "numbers/bits.h"

#include <gtest/gtest.h>

#include "numbers/number_code.h"
#include "test_terms.h"

namespace {

// Writes v lowest byte first and stops when nothing is left, so the last byte is not zero, as in a
// normalized code. 406 becomes 0x96, 0x01.
std::string code(uint64_t v) {
    std::string s;
    for (; v; v >>= 8) s.push_back(char(v & 0xff));
    return s;
}

// Integers follow 4n + 3 and 4n + 1: "123" is 495 and "0123" is 493. In the forms starting with
// "00" the marker bit comes before the number: "00101" is 2 for the marker plus 101 * 4, which is
// 406.
TEST(BitsTest, AtomTextsAndCodesConvertBothWays) {
    struct Case {
        const char* text;
        uint64_t code;
    } cases[] = {{"0", 3},     {"5", 23},      {"05", 21}, {"123", 495}, {"0123", 493},
                 {"00", 2},    {"000", 4},     {"001", 6}, {"004", 18},  {"0001", 12},
                 {"0010", 42}, {"00101", 406}, {"1", 7},   {"01", 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(decimal_text_to_bits(c.text), code(c.code)) << c.text;
        EXPECT_EQ(bits_to_number_text(code(c.code)), c.text) << c.code;
    }
}

TEST(BitsTest, LongTextsRoundTrip) {
    // Texts long enough to cross many machine words, in every form.
    std::string digits;
    // Gives digits from 1 to 9, so the leading zeros come from the prefixes alone and each text
    // has one form.
    for (int i = 0; i < 700; ++i) digits.push_back(char('1' + (i * 7) % 9));
    for (std::string t :
         {digits, "0" + digits, "00" + digits, "00000" + digits, std::string("0000000")})
        EXPECT_EQ(bits_to_number_text(decimal_text_to_bits(t)), t);
    // 2^64 + 1 has the code 4 * (2^64 + 1) + 3.
    EXPECT_EQ(decimal_text_to_bits("18446744073709551617"), bytes({7, 0, 0, 0, 0, 0, 0, 0, 4}));
}

// Writing a bit grows the string to the byte that holds it, even when the bit is false, while
// reading past the end gives false. Bit 20 is bit 4 of byte 2, hence 0x10 after two zero bytes.
TEST(BitsTest, StorageOperations) {
    std::string s;
    bits_put(20, true, s);
    EXPECT_EQ(s, bytes({0, 0, 0x10}));
    std::string t;
    bits_put(3, false, t);
    EXPECT_EQ(t, bytes({0}));
    EXPECT_FALSE(bits_get(8, "\x01"));
    EXPECT_TRUE(bits_get(1, "\x03"));
    EXPECT_EQ(bits_zero_storage(9), bytes({0, 0}));
    EXPECT_EQ(bits_zero_storage(8), bytes({0}));
    EXPECT_EQ(bits_zero_storage(0), "");
    EXPECT_EQ(bits_length(bytes({0, 1, 0})), 9);
    EXPECT_EQ(bits_trim(bytes({5, 0, 0})), "\x05");
    EXPECT_TRUE(bits_is_zero(bytes({0, 0})));
    EXPECT_TRUE(bits_is_zero(""));
    EXPECT_EQ(u64_with_bit(63, true, 0), uint64_t{1} << 63);
    EXPECT_EQ(u64_with_bit(0, false, 3), 2u);
}

// Sizes are part of the results. bits_add gives one byte more than the longer operand,
// bits_add_int goes by significant bits, and division keeps the size of its dividend.
// bits_increment adds a byte just when the carry needs it. Expected values with zero bytes go
// through bytes, since a literal would end at the first zero.
TEST(BitsTest, ArithmeticKeepsStatedByteCounts) {
    EXPECT_EQ(bits_add("\xff", "\x01"), bytes({0, 1}));
    EXPECT_EQ(bits_add("\x01", "\x01"), bytes({2, 0}));
    EXPECT_EQ(bits_add("", ""), bytes({0}));
    EXPECT_EQ(bits_add_int("\xff", 1), bytes({0, 1}));
    EXPECT_EQ(bits_add_int("", 0), bytes({0}));
    EXPECT_EQ(bits_mul_int("\x03", 5), bytes({15, 0, 0}));
    // A factor of zero or below gives the empty string, not a zero byte.
    EXPECT_EQ(bits_mul_int("\x03", 0), "");
    EXPECT_EQ(bits_mul_int("\x03", -4), "");
    EXPECT_EQ(bits_shift_left(9, "\x81"), bytes({0, 2, 1}));
    EXPECT_EQ(bits_shift_left(3, ""), "");
    EXPECT_EQ(bits_div_small(bytes({0, 1}), 2), bytes({0x80, 0}));
    EXPECT_EQ(bits_div_small(bytes({0xe8, 0x03}), 10), bytes({100, 0}));
    EXPECT_EQ(bits_half("\x07"), "\x03");
    EXPECT_EQ(bits_mod10("\x17"), 3);
    EXPECT_EQ(bits_increment("\xff"), bytes({0, 1}));
    EXPECT_EQ(bits_increment(""), "\x01");
    EXPECT_EQ(bits_increment("\x05"), "\x06");
}

// The highest set bit ends a sequence and the bits below it are data, lowest first. 0x05, binary
// 101, thus has two data bits, true and then false, and 0x01 is the empty sequence, neutral on
// both sides of bits_concat.
TEST(BitsTest, SequenceOperations) {
    EXPECT_EQ(bits_size("\x01"), 0);
    EXPECT_EQ(bits_size("\x05"), 2);
    EXPECT_EQ(bits_size(bytes({0, 1})), 8);
    EXPECT_TRUE(bits_at(0, "\x05"));
    EXPECT_FALSE(bits_at(1, "\x05"));
    EXPECT_FALSE(bits_is_nonempty("\x01"));
    EXPECT_TRUE(bits_is_nonempty("\x02"));
    EXPECT_FALSE(bits_is_normalized(bytes({2, 0})));
    EXPECT_EQ(bits_concat("\x03", "\x02"), "\x05");
    EXPECT_EQ(bits_concat("\x17", "\x01"), "\x17");
    EXPECT_EQ(bits_concat("\x01", "\x17"), "\x17");
    // Seven data bits then two: the terminating bit moves into a new byte.
    EXPECT_EQ(bits_concat("\xff", "\x06"), bytes({0x7f, 3}));
    // 0x06 is binary 110: data bits 0 and 1 become the heads H and K, and the atom K closes the
    // list.
    EXPECT_EQ(show(bits_to_list_term("\x06")), "((J H) ((J K) K))");
    EXPECT_EQ(text_of(bits_to_number_term("\x01")), "K");
    EXPECT_EQ(text_of(bits_to_number_term("\x17")), "5");
}

// The expected text is matched against the error output of the child process in which the
// statement runs.
TEST(BitsDeathTest, BrokenPreconditionsEndTheProcess) {
    EXPECT_DEATH(bits_at(0, "\x01"), "ASSERTION FAILED:bits.cpp");
    EXPECT_DEATH(bits_at(-1, "\x05"), "ASSERTION FAILED");
    // The terminating bit is no data bit.
    EXPECT_DEATH(bits_at(1, "\x03"), "ASSERTION FAILED");
    // A zero top byte has no end bit in it, so the string is not normalized and is refused.
    EXPECT_DEATH(bits_size(bytes({2, 0})), "ASSERTION FAILED");
    EXPECT_DEATH(bits_to_number_text("\x01"), "ASSERTION FAILED");
    EXPECT_DEATH(decimal_text_to_bits(""), "ASSERTION FAILED");
    EXPECT_DEATH(u64_with_bit(64, true, 0), "ASSERTION FAILED");
}

// A cell puts one data bit below the code of its tail, K for 1 and H for 0. K before "5" turns 23,
// binary 10111, into 101111, which is 47 or 4 * 11 + 3, so the text is "11".
TEST(NumberCodeTest, CodesOfTerms) {
    EXPECT_EQ(number_to_bits(atom("K")), "\x01");
    EXPECT_EQ(number_to_bits(atom("0")), "\x03");
    EXPECT_EQ(number_to_bits(atom("00")), "\x02");
    EXPECT_EQ(number_to_bits(cell("K", atom("K"))), "\x03");
    EXPECT_EQ(number_to_text(cell("K", atom("K"))), "0");
    EXPECT_EQ(number_to_bits(cell("K", atom("5"))), "\x2f");
    EXPECT_EQ(number_to_text(cell("K", atom("5"))), "11");
    EXPECT_EQ(number_to_text(atom("K")), "K");
    EXPECT_EQ(number_to_text(cell("H", atom("K"))), "00");
    EXPECT_EQ(number_to_bits(cell("H", cell("K", atom("K")))), "\x06");
    EXPECT_EQ(number_to_text(int_list(-123456789012345678)), "0123456789012345678");
}

// Atoms pass by how they begin: "0x" and "Kx" count as numbers. The low bit expected here is not
// bit 0 of the code, since "0" has code 3 but gives false, and "001" has code 6 but gives true.
TEST(NumberCodeTest, KindShapeAndLowBit) {
    EXPECT_TRUE(is_number(atom("0x")));
    EXPECT_TRUE(is_number(atom("Kx")));
    EXPECT_FALSE(is_number(atom("H")));
    EXPECT_FALSE(is_number(atom("J")));
    EXPECT_FALSE(is_number(term_new_pair(term_new_pair(atom("J"), atom("I")), atom("K"))));
    struct Case {
        const char* text;
        bool low;
    } cases[] = {{"5", true},   {"05", true},  {"0", false}, {"00", false},
                 {"000", true}, {"001", true}, {"K", false}};
    for (const Case& c : cases) EXPECT_EQ(number_low_bit(atom(c.text)), c.low) << c.text;
}

// The empty string can stand for failure because even the empty sequence has the code 0x01. The
// text "Z" is a fixed answer: bad_head holds no such atom and gives it as well.
TEST(NumberCodeTest, MalformedListsGiveNoCode) {
    // A bad later cell, a bad tail atom and a non-J head are all malformed.
    TermRef bad_cell = cell("K", term_new_pair(atom("Z"), atom("K")));
    TermRef bad_tail = cell("K", atom("Z"));
    TermRef bad_head = cell("K", term_new_pair(term_new_pair(atom("Q"), atom("K")), atom("K")));
    for (TermRef* t : {&bad_cell, &bad_tail, &bad_head}) {
        EXPECT_EQ(number_to_bits(*t), "");
        EXPECT_EQ(number_to_text(*t), "Z");
        EXPECT_FALSE(number_low_bit(*t));
    }
}

TEST(NumberCodeTest, DeepListIsWalkedWithoutRecursion) {
    // Cells are wrapped around the front, so the K added last is the first data bit. With the
    // million H cells that makes 1000001 data bits; the innermost atom K ends the list and adds
    // none.
    TermRef list = atom("K");
    for (int i = 0; i < 1000000; ++i) list = cell("H", std::move(list));
    list = cell("K", std::move(list));
    EXPECT_EQ(bits_size(number_to_bits(list)), 1000001);
}

}  // namespace
