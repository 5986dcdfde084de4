// Tests of the builtin frame: argument order, kinds, byte strings and well-formed numbers.
#include "builtins/primitives/frame.h"

#include <gtest/gtest.h>

#include "front/prelude.h"
#include "tests/builtins/primitives/notation.h"

namespace {

// Name atoms such as "K" are classified through their definitions, so the prelude is installed.
class PreludeEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { install_prelude(); }
};

// Namespace-scope initialisation runs before main, so the environment is registered before the
// first test starts. GoogleTest takes ownership of the object and deletes it, so nothing here may
// do so.
const ::testing::Environment* const prelude_environment =
    ::testing::AddGlobalTestEnvironment(new PreludeEnvironment);

using notation::value;

// Arguments count from 1, and the last parameter is the total. Comparing cells rather than texts
// proves that the argument itself comes back, not an equal copy.
TEST(Frame, ArgumentsAreReadInWrittenOrder) {
    TermRef a = value("1"), b = value("2"), c = value("3");
    TermRef application = termref_apply3(value("f"), a, b, c);
    EXPECT_EQ(frame_argument(application, 1, 3).get(), a.get());
    EXPECT_EQ(frame_argument(application, 2, 3).get(), b.get());
    EXPECT_EQ(frame_argument(application, 3, 3).get(), c.get());
}

// One leading zero marks a negative integer and two mark kind o. The kind of a J list follows from
// its first bit alone: J(K,Z) is still i, although the well-formedness test below refuses it.
TEST(Frame, KindsAndTheirWords) {
    struct Case {
        const char* value;
        char kind;
        const char* word;
        // clang-format off
    } cases[] = {
        {"p:ab", 'a', "[post]"},  {"()", 'a', "[post]"},   {"r1.5", 'e', "[real]"},
        {"0", 'i', "[hint]"},     {"05", 'i', "[hint]"},   {"J(K,Z)", 'i', "[hint]"},
        {"00", 'o', "[numb]"},    {"004", 'o', "[numb]"},  {"J(H,Z)", 'o', "[numb]"},
        {"[]", 'u', "[zits]"},    {"P([a],[b])", 'u', "[zits]"},
        {"K", 'w', "[void]"},     {"Z", 'w', "[void]"},    {"P(K,I)", 'w', "[void]"},
    };
    // clang-format on
    for (const Case& c : cases) {
        char kind = frame_kind(value(c.value));
        EXPECT_EQ(kind, c.kind) << c.value;
        EXPECT_STREQ(frame_kind_word(kind), c.word) << c.value;
    }
}

// A text loses its outer brackets. For a pair, only the left half does: P([ab],[cd]) gives ab,
// then [cd] whole. Bit lists come out as decimal digits.
TEST(Frame, ByteStringsOfValues) {
    struct Case {
        const char* value;
        const char* bytes;
        // clang-format off
    } cases[] = {
        {"p:a]b", "a]b"},       {"r1.5", "1.500000e+00"},   {"05", "05"},
        {"J(K,J(K,K))", "1"},   {"J(H,J(K,K))", "001"},     {"[a[bc]]", "a[bc]"},
        {"P([ab],[cd])", "ab[cd]"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(frame_value_bytes(value(c.value)), c.bytes) << c.value;
}

// A bit list may end in a number atom, as in J(H,J(K,5)), or in an atom such as Kq, which serves
// as K. A bit other than K or H, or a tail pair that is no J cell, spoils the whole number.
TEST(Frame, WellFormedNumbers) {
    struct Case {
        const char* value;
        bool well_formed;
        // clang-format off
    } cases[] = {
        {"0", true},          {"0123", true},          {"004", true},
        {"J(K,K)", true},     {"J(H,J(K,5))", true},   {"J(K,Kq)", true},
        {"5x", false},        {"J(K,Z)", false},       {"J(K,J(Q,K))", false},
        {"J(K,J(K,9z))", false}, {"J(K,P(K,K))", false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(frame_number_is_well_formed(value(c.value)), c.well_formed) << c.value;
}

// Only the low 64 bits are kept: 18446744073709551617 is 2^64 + 1 and gives 1. K counts as 0 here
// although its kind is w.
TEST(Frame, IntegerArguments) {
    struct Case {
        const char* value;
        bool accepted;
        int64_t n;
        // clang-format off
    } cases[] = {
        {"42", true, 42},     {"042", true, -42},        {"K", true, 0},
        {"18446744073709551617", true, 1},               {"J(K,J(H,J(K,K)))", true, -3},
        {"004", false, 0},    {"r1", false, 0},          {"[1]", false, 0},
        {"J(K,Z)", false, 0}, {"Z", false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        int64_t n = 0;
        EXPECT_EQ(frame_integer_argument(value(c.value), &n), c.accepted) << c.value;
        // After a refusal the output is not compared, so the 0 in those rows is only a filler.
        if (c.accepted) {
            EXPECT_EQ(n, c.n) << c.value;
        }
    }
}

TEST(Frame, OperandsAsDoubles) {
    EXPECT_EQ(operand_to_real(value("r2.5")), 2.5);
    EXPECT_EQ(operand_to_real(value("05")), -5.0);
    EXPECT_EQ(operand_to_real(value("002")), 0.5);
}

// The call runs in a child process, and the pattern is matched against what that process writes to
// stderr.
TEST(FrameDeathTest, OperandOfAnotherKindIsABrokenInvariant) {
    EXPECT_DEATH(operand_to_real(value("[a]")), "ASSERTION FAILED");
}

// A list of ten million cells is tested in a loop, without growing the machine stack.
TEST(Frame, DeepListIsTestedWithoutRecursion) {
    TermRef zero_bit = value("J(H,K)");
    // This is the pair (J H), which all ten million list pairs below share.
    TermRef cell = term_left(zero_bit);
    TermRef list = value("K");
    for (int i = 0; i < 10000000; ++i) list = term_new_pair(cell, list);
    list = term_new_pair(term_left(value("J(K,K)")), list);
    EXPECT_TRUE(frame_number_is_well_formed(list));
}

}  // namespace
