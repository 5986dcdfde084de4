// Tests of plus, dash, mult, over, cent, powa and wave through the registry, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::value;

// A case writes its arguments and its wanted answer in one notation: 12 is an integer, 05 is minus
// five, r1.5 a real, p:ab a raw value, [ab] a text, and the prefix 00 marks an exact number, so
// 002 plus r0.25 gives r0.75. Z is the answer wanted where a builtin fails.
struct Case {
    const char* a;
    const char* b;
    const char* want;
};

// The answer is compared in its written form, so its kind must match as well as its value: r3 does
// not pass for 3. A mismatch does not end the loop, and the message names the row that failed.
void expect_answers(const char* name, std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(answer(name, c.a, c.b), c.want) << name << " of " << c.a << " and " << c.b;
}

// The kinds of the arguments choose between adding and joining. A real on either side makes a sum
// real, as 1 and r0.5 give r1.5. Texts join inside one pair of outer brackets, and a pair is read
// flattened, so P([ab],[cd]) with [e] gives [ab[cd]e].
TEST(Plus, SumsAndJoins) {
    // clang-format off
    expect_answers("plus", {
        {"5", "7", "12"}, {"05", "3", "02"}, {"5", "05", "0"}, {"J(K,J(K,K))", "1", "2"},
        {"r1.5", "r2", "r3.5"}, {"1", "r0.5", "r1.5"}, {"002", "r0.25", "r0.75"},
        // Every pairing with a raw value joins into a raw value, in either order.
        {"()", "()", "p:"}, {"p:ab", "p:cd", "p:abcd"}, {"p:ab", "[cd]", "p:abcd"},
        {"[cd]", "p:ab", "p:cdab"}, {"p:x", "05", "p:x05"}, {"r1.5", "p:x", "p:1.500000e+00x"},
        {"004", "p:x", "p:004x"},
        // A text beside a number or a real joins with its number text or "%e" text.
        {"[]", "[]", "[]"}, {"[a[b]]", "[c]", "[a[b]c]"}, {"[x]", "03", "[x03]"},
        {"12", "[x]", "[12x]"}, {"[r]", "r1.5", "[r1.500000e+00]"},
        {"r1.5", "[r]", "[1.500000e+00r]"}, {"J(K,J(K,K))", "[x]", "[1x]"},
        {"P([ab],[cd])", "[e]", "[ab[cd]e]"},
        {"K", "1", "Z"}, {"1", "K", "Z"}, {"Z", "[a]", "Z"}, {"p:a", "I", "Z"},
        {"J(K,Z)", "1", "Z"}, {"5x", "1", "Z"}, {"[a]", "J(H,Q)", "Z"},
    });
    // clang-format on
}

// The sign of the count picks the end that is cut: p:abcde with 2 leaves cde, with 02 it leaves
// abc. Cutting all the bytes is allowed, cutting more fails. A text is also cut by bytes, but what
// remains must be balanced: [a[bc]d] with 1 gives [[bc]d], while 2 would leave bc]d and so answers
// Z.
TEST(Dash, DifferencesSlicesAndPairs) {
    // clang-format off
    expect_answers("dash", {
        {"7", "5", "2"}, {"3", "5", "02"}, {"03", "03", "0"}, {"r1", "r0.25", "r0.75"},
        {"1", "r0.25", "r0.75"},
        {"p:abcde", "2", "p:cde"}, {"p:abcde", "02", "p:abc"}, {"p:abcde", "5", "p:"},
        {"p:abcde", "05", "p:"}, {"p:abcde", "6", "Z"}, {"p:abcde", "06", "Z"},
        {"p:abcde", "0", "p:abcde"}, {"()", "0", "p:"}, {"p:abc", "09223372036854775808", "Z"},
        {"p:abcde", "J(K,J(K,K))", "p:bcde"},
        {"[abc]", "1", "[bc]"}, {"[a[bc]d]", "1", "[[bc]d]"}, {"[a[bc]d]", "2", "Z"},
        {"[a[bc]d]", "01", "[a[bc]]"}, {"[a[bc]d]", "02", "Z"}, {"[ab]", "2", "[]"},
        {"[ab]", "02", "[]"}, {"[]", "0", "[]"}, {"P([ab],[cd])", "1", "[b[cd]]"},
        {"[ab]", "[cd]", "([ab] [cd])"},
        {"[ab]", "001", "Z"}, {"3", "[ab]", "Z"}, {"p:ab", "p:cd", "Z"}, {"p:ab", "r1", "Z"},
        {"p:ab", "001", "Z"}, {"[ab]", "p:a", "Z"}, {"3", "p:a", "Z"}, {"K", "1", "Z"},
        {"1", "Z", "Z"}, {"J(K,Z)", "1", "Z"}, {"p:ab", "J(K,Z)", "Z"},
    });
    // clang-format on
}

TEST(Dash, TextPairSharesItsArgumentsAndASliceIsNew) {
    TermRef a = value("[ab]"), b = value("[cd]");
    TermRef pair = notation::call("dash", a, b);
    // The pair must hold the argument cells themselves, so addresses are compared and not
    // contents.
    EXPECT_EQ(term_left(pair).get(), a.get());
    EXPECT_EQ(term_right(pair).get(), b.get());
    TermRef raw = value("p:abc");
    // A cut of zero bytes still answers a new cell. The variable raw keeps its cell alive, so the
    // new one cannot have taken over its address.
    EXPECT_NE(notation::call("dash", raw, value("0")).get(), raw.get());
}

// An integer beside a raw value or a text is a repeat count, in either order, and a negative count
// fails. Integer times exact stays exact, as 3 and 002 give 003.
TEST(Mult, ProductsAndRepetitions) {
    // clang-format off
    expect_answers("mult", {
        {"6", "7", "42"}, {"03", "4", "012"}, {"03", "04", "12"}, {"0", "07", "0"},
        {"r1.5", "r2", "r3"}, {"3", "r0.5", "r1.5"}, {"3", "002", "003"}, {"002", "3", "003"},
        {"004", "004", "0016"}, {"00", "000", "00"},
        {"p:ab", "3", "p:ababab"}, {"3", "p:ab", "p:ababab"}, {"p:ab", "0", "p:"},
        {"p:ab", "01", "Z"}, {"p:a", "5", "p:aaaaa"}, {"p:a", "J(K,J(K,J(K,K)))", "p:aaa"},
        {"[a[b]]", "2", "[a[b]a[b]]"}, {"[]", "5", "[]"}, {"[xy]", "0", "[]"},
        {"P([a],[b])", "1", "[a[b]]"}, {"2", "[x]", "[xx]"},
        {"p:ab", "001", "Z"}, {"[a]", "[b]", "Z"}, {"p:a", "p:b", "Z"}, {"p:a", "r2", "Z"},
        {"[a]", "004", "Z"}, {"K", "2", "Z"}, {"2", "I", "Z"}, {"p:a", "J(K,Z)", "Z"},
        {"J(K,Z)", "2", "Z"},
        // Repetitions beyond any memory are refused before anything is allocated.
        {"p:ab", "9223372036854775807", "Z"}, {"p:ab", "1099511627776", "Z"},
        {"[]", "9223372036854775807", "[]"},
    });
    // clang-format on
}

TEST(Mult, RepetitionHoldsTheBytesExactlyNTimes) {
    for (int n : {1, 2, 7, 8, 9, 255, 1000}) {
        std::string want;
        // The expected bytes are built one copy at a time, so a lost or extra copy shows at any of
        // these counts; 7, 8 and 9 lie around a power of two.
        for (int i = 0; i < n; ++i) want += "xyz";
        EXPECT_EQ(answer("mult", "p:xyz", std::to_string(n)), "p:" + want) << n;
    }
}

// Integer quotients go to the lower integer, not toward zero: 07 over 2 is -3.5 and gives 04. A
// zero integer divisor fails, while a real one gives rinf. An integer with an exact number answers
// a real, but two exact numbers fail.
TEST(Over, QuotientsRoundDown) {
    // clang-format off
    expect_answers("over", {
        {"7", "2", "3"}, {"07", "2", "04"}, {"7", "02", "04"}, {"07", "02", "3"},
        {"7", "0", "Z"}, {"7", "J(K,K)", "Z"}, {"r7.5", "r2", "r3.75"}, {"r1", "r0", "rinf"},
        {"r3", "2", "r1.5"}, {"1", "004", "r0.5"}, {"004", "1", "r2"}, {"004", "004", "Z"},
        {"004", "r0.5", "r4"}, {"[a]", "1", "Z"}, {"p:a", "1", "Z"}, {"1", "[a]", "Z"},
        {"K", "1", "Z"}, {"J(K,Z)", "1", "Z"},
    });
    // clang-format on
}

// Integer remainders ignore the sign of the divisor: 07 by 3 is 2, and 7 by 02 is 1. So cent need
// not complete over: 7 over 02 is 04, whose product with 02 is 8, not 6. A real remainder keeps
// the sign of the dividend, as r-7.5 by 2 gives r-1.5.
TEST(Cent, RemaindersAreNeverNegative) {
    // clang-format off
    expect_answers("cent", {
        {"7", "2", "1"}, {"07", "2", "1"}, {"7", "02", "1"}, {"07", "02", "1"},
        {"6", "03", "0"}, {"07", "3", "2"}, {"7", "0", "Z"}, {"r7.5", "2", "r1.5"},
        {"r-7.5", "2", "r-1.5"}, {"5", "004", "001"}, {"004", "3", "004"},
        {"006", "001", "002"}, {"001", "00", "Z"}, {"5", "00", "Z"}, {"[a]", "1", "Z"},
        {"p:a", "1", "Z"}, {"K", "1", "Z"}, {"004", "J(H,Z)", "Z"},
    });
    // clang-format on
}

// The base's kind decides what a negative exponent gives: 2 to the 01 is one half, which as an
// integer becomes 0, while the exact 004 to the 01 gives 002. A real on either side, or an integer
// base with an exact exponent, answers a real.
TEST(Powa, PowersByKind) {
    // clang-format off
    expect_answers("powa", {
        {"2", "10", "1024"}, {"02", "3", "08"}, {"02", "2", "4"}, {"2", "01", "0"},
        {"0", "0", "1"}, {"5", "0", "1"}, {"0", "5", "0"},
        {"004", "0", "001"}, {"004", "01", "002"}, {"004", "3", "0064"},
        {"004", "10", "001048576"}, {"004", "010", "00524288"},
        {"004", "J(K,J(K,J(K,K)))", "0064"},
        {"002", "2", "008"}, {"002", "0", "001"}, {"002", "01", "Z"}, {"003", "2", "0012"},
        {"000", "3", "000"}, {"000", "2", "001"}, {"00", "5", "00"},
        {"4", "002", "r2"}, {"r2", "3", "r8"}, {"004", "r2", "r4"}, {"r4", "r0.5", "r2"},
        {"004", "004", "Z"}, {"p:a", "2", "Z"}, {"[a]", "2", "Z"}, {"2", "[a]", "Z"},
        {"K", "2", "Z"}, {"2", "K", "Z"}, {"004", "J(K,Z)", "Z"}, {"004", "5x", "Z"},
        {"J(H,Z)", "2", "Z"},
    });
    // clang-format on
}

// For minus one only the parity of the exponent counts, even beyond 64 bits: 000 is answered for
// 2^100 + 1, which is odd.
TEST(Powa, HugeExponentsAnswerFailureUnlessTheSizeStaysSmall) {
    // clang-format off
    expect_answers("powa", {
        // 2^59 is refused by its size; 2^59 - 1 passes that test but cannot be allocated.
        {"004", "576460752303423488", "Z"}, {"004", "576460752303423487", "Z"},
        {"004", "0576460752303423487", "Z"},
        {"006", "1099511627776000", "Z"}, {"0021", "5000000000000", "Z"},
        {"2", "1099511627776000", "Z"}, {"010", "99999999999999999999999", "Z"},
        // The powers of zero, one and minus one stay small whatever the exponent.
        {"001", "1267650600228229401496703205376", "001"},
        {"000", "1267650600228229401496703205377", "000"}, {"00", "1099511627776000", "00"},
        {"1", "99999999999", "1"}, {"01", "99999999999", "01"}, {"0", "99999999999", "0"},
    });
    // clang-format on
}

// Numbers are negated, a raw value loses its first byte, and a text answers its last element, so
// [a[bc]] gives [bc]. Integer and exact zero stay as they are, but r0 becomes r-0.
TEST(Wave, NegationsAndEnds) {
    struct OneCase {
        const char* x;
        const char* want;
        // clang-format off
    } cases[] = {
        {"p:abc", "p:bc"}, {"()", "Z"}, {"[abc]", "[[[][]][[][]][[]]]"}, {"[a[bc]]", "[bc]"},
        {"P([a],[bc])", "[bc]"}, {"[]", "Z"}, {"5", "05"}, {"05", "5"}, {"0", "0"},
        {"J(K,J(H,J(K,K)))", "3"}, {"r0", "r-0"}, {"r1.5", "r-1.5"}, {"001", "000"},
        {"000", "001"}, {"00", "00"}, {"K", "Z"}, {"J(K,Z)", "Z"}, {"J(H,Q)", "Z"},
    };
    // clang-format on
    for (const OneCase& c : cases) EXPECT_EQ(answer("wave", c.x), c.want) << c.x;
}

TEST(Wave, NanKeepsItsPayload) {
    // This NaN has its quiet bit clear and a payload in its low bits, so arithmetic on it could
    // change more than the sign.
    uint64_t pattern = 0x7ff0000000012345ull, flipped;
    double nan;
    std::memcpy(&nan, &pattern, sizeof nan);
    TermRef negated = notation::call("wave", term_from_double(nan));
    // The eight bytes of the double start after the first byte of the atom's text. They are copied
    // out because a NaN never compares equal to itself.
    std::memcpy(&flipped, term_atom_text(negated).data() + 1, sizeof flipped);
    EXPECT_EQ(flipped, pattern ^ (uint64_t{1} << 63));
}

}  // namespace
