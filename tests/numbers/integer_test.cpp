// The integer interface and integer arithmetic on terms.
#include "numbers/integer.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "numbers/arith.h"
#include "numbers/bignum.h"
#include "numbers/decimal_word.h"
#include "numbers/number_code.h"
#include "numbers/real.h"
#include "test_terms.h"

namespace {

// 2^63, one above INT64_MAX. Read as a signed 64-bit value it wraps to INT64_MIN, and with the
// sign mark "0" in front it is INT64_MIN itself.
const char kTwo63[] = "9223372036854775808";

// A leading "0" before more digits is the sign mark, so "05" is -5: an integer but not a natural.
// A second zero marks an exact number, so "007" is neither. In a bit list the first bit gives the
// kind, with K for integer, and the second the sign, with H for negative. The last case has an
// atom where the (J b) pair belongs, so it is no number cell.
TEST(IntegerTest, KindTests) {
    struct Case {
        TermRef t;
        bool integer, natural;
    };
    Case cases[] = {{atom("0"), true, true},
                    {atom("05"), true, false},
                    {atom("007"), false, false},
                    {atom("K"), true, true},
                    {atom("Kx"), true, true},
                    {atom("H"), false, false},
                    {atom("x5"), false, false},
                    {atom("17"), true, true},
                    {cell("K", atom("K")), true, true},
                    {cell("K", cell("K", atom("K"))), true, true},
                    {cell("K", cell("H", atom("K"))), true, false},
                    {cell("H", atom("K")), false, false},
                    {term_new_pair(atom("J"), atom("K")), false, false}};
    for (Case& c : cases) {
        EXPECT_EQ(number_is_integer(c.t), c.integer) << show(c.t);
        EXPECT_EQ(number_is_natural(c.t), c.natural) << show(c.t);
    }
}

// "5," once left the run stage as the exit status 50: a number with a part that is no digit
// or bit is not well formed, however it begins.
TEST(IntegerTest, WellFormedNumbers) {
    struct Case {
        TermRef t;
        bool well_formed;
    };
    // Being well formed is wider than being an integer: "007" and a list that starts with H pass
    // here, though the kind tests above turn them down. A list may end in a decimal atom such as
    // "12", but that ending is checked as strictly as a lone atom, so "5," and "H" spoil the whole
    // list.
    Case cases[] = {{atom("5"), true},
                    {atom("007"), true},
                    {atom("Kx"), true},
                    {cell("K", atom("12")), true},
                    {cell("H", cell("K", atom("K"))), true},
                    {atom("5,"), false},
                    {atom("0,"), false},
                    {atom("x5"), false},
                    {cell("K", atom("5,")), false},
                    {cell("K", atom("H")), false},
                    {cell("K", term_new_pair(atom("J"), atom("K"))), false}};
    for (const Case& c : cases)
        EXPECT_EQ(number_is_well_formed(c.t), c.well_formed) << test_support::dump_term(c.t);
}

// A list can end in a decimal atom, whose own code then supplies the higher bits. In the last case
// 5 has the code 4 * 5 + 2 + 1 = 23, the K cell puts a 1 below it, 2 * 23 + 1 = 47, and 47 = 4 *
// 11 + 3 reads as 11. The long texts are 2^64 + 1, which wraps to 1, and -(2^128 + 1), which wraps
// to -1.
TEST(IntegerTest, ReadingWrapsModulo2To64) {
    struct Case {
        TermRef t;
        int64_t value;
    } cases[] = {{atom("K"), 0},
                 {atom("0"), 0},
                 {atom("01"), -1},
                 {atom("18446744073709551617"), 1},
                 {atom(kTwo63), INT64_MIN},
                 {atom(std::string("0") + kTwo63), INT64_MIN},
                 {atom("18446744073709551615"), -1},
                 {atom("0340282366920938463463374607431768211457"), -1},
                 {cell("K", cell("H", atom("K"))), -1},
                 {cell("K", atom("5")), 11}};
    for (Case& c : cases) {
        EXPECT_EQ(term_to_int(c.t), c.value) << show(c.t);
        // Both ways of reading must agree on every row, wrapped values included.
        EXPECT_EQ(term_to_int_consume(c.t), c.value) << show(c.t);
    }
    // The unsigned reading gives the magnitude and drops the sign, so -5 gives 5 and not 2^64 - 5.
    EXPECT_EQ(number_to_uint64(atom("05")), 5u);
    // An exact number's reading comes from its code: "001" is 6, bits 2 and up give 1.
    EXPECT_EQ(number_to_uint64(atom("001")), 1u);
}

// INT64_MIN is the edge case: its magnitude 2^63 does not fit in an int64_t, so the text cannot
// come from negating the value in that type.
TEST(IntegerTest, MakingReadsBack) {
    struct Case {
        int64_t value;
        std::string text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-7, "07"},
                 {INT64_MIN, std::string("0") + kTwo63},
                 {INT64_MAX, "9223372036854775807"}};
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(term_from_int(c.value)), c.text);
        EXPECT_EQ(term_to_int(term_from_int(c.value)), c.value);
    }
    EXPECT_EQ(text_of(term_from_uint64(UINT64_MAX)), "18446744073709551615");
    // 2^64 - 1 is written in full but reads back as -1, because the signed reading wraps. Round
    // trips through term_to_int hold only for values that fit in an int64_t.
    EXPECT_EQ(term_to_int(term_from_uint64(UINT64_MAX)), -1);
}

// Plain reading does not check digits, while arithmetic on the same atom "0x" answers "Z" in
// MalformedOperandsAnswerZ. Here the bytes only have to give a repeatable value without an
// assertion.
TEST(IntegerTest, NonDigitBytesReadWithoutEndingTheProcess) {
    // 'x' is byte 120 and counts as the digit 72.
    EXPECT_EQ(term_to_int(atom("0x")), -72);
    EXPECT_EQ(term_to_int(atom("1x")), 10 + 72);
}

// Quotients round toward minus infinity: -7 / 2 is -4. Remainders come out non-negative whatever
// the signs: 7 mod -3 is 2. A zero divisor answers "Z". A power with exponent -1 is 0 even for
// base 1, and a power too large to build, such as 2^(10^20), answers "Z", while (-1)^1000000000001
// still answers -1.
TEST(ArithTest, Tables) {
    struct Case {
        TermRef (*op)(TermRef, TermRef);
        const char *a, *b, *result;
    } cases[] = {
        {number_add, "5", "05", "0"},
        {number_sub, "3", "5", "02"},
        {number_sub, "03", "03", "0"},
        {number_mul, "0", "07", "0"},
        {number_mul, "03", "4", "012"},
        {number_mul, "03", "04", "12"},
        {number_mul, "25", "4", "100"},
        {number_mul, "02", "5", "010"},
        {number_mul, "02", "3", "06"},
        {number_mul, "2", "3", "6"},
        {number_div, "7", "2", "3"},
        {number_div, "07", "2", "04"},
        {number_div, "7", "02", "04"},
        {number_div, "07", "02", "3"},
        {number_div, "6", "03", "02"},
        {number_div, "0", "05", "0"},
        {number_div, "5", "0", "Z"},
        {number_div, "5", "K", "Z"},
        {number_mod, "7", "2", "1"},
        {number_mod, "07", "2", "1"},
        {number_mod, "7", "02", "1"},
        {number_mod, "07", "02", "1"},
        {number_mod, "7", "3", "1"},
        {number_mod, "07", "3", "2"},
        {number_mod, "7", "03", "2"},
        {number_mod, "07", "03", "1"},
        {number_mod, "6", "03", "0"},
        {number_mod, "5", "0", "Z"},
        {number_pow, "2", "10", "1024"},
        {number_pow, "02", "3", "08"},
        {number_pow, "02", "2", "4"},
        {number_pow, "0", "0", "1"},
        {number_pow, "5", "01", "0"},
        {number_pow, "1", "01", "0"},
        {number_pow, "01", "1000000000001", "01"},
        {number_pow, "2", "100000000000000000000", "Z"},
        {number_add, "99999999999999999999", "1", "100000000000000000000"},
        {number_mul, "99999999999999999999", "099999999999999999999",
         "09999999999999999999800000000000000000001"},
        {number_div, "0100000000000000000000", "3", "033333333333333333334"},
        {number_mod, "0100000000000000000000", "3", "2"},
    };
    for (Case& c : cases)
        EXPECT_EQ(text_of(c.op(atom(c.a), atom(c.b))), c.result) << c.a << " " << c.b;
    // Zero written as a bit list must be caught as a divisor too, not only the atoms "0" and "K"
    // from the table.
    EXPECT_EQ(text_of(number_div(atom("5"), cell("K", atom("K")))), "Z");
    EXPECT_EQ(text_of(number_mod(atom("5"), cell("K", atom("K")))), "Z");
    // The flag picks the rounding of an inexact quotient: 7 / 2 = 3.5 goes down to 3 with true and
    // up to 4 with false. The rounded-up magnitude is the one that -7 / 2 = -4 needs.
    EXPECT_EQ(text_of(natural_divide(true, atom("7"), atom("2"))), "3");
    EXPECT_EQ(text_of(natural_divide(false, atom("7"), atom("2"))), "4");
}

TEST(ArithTest, UnaryOperationsAndTests) {
    EXPECT_EQ(text_of(number_negate(atom("K"))), "K");
    // Zero takes no sign mark. Putting a "0" in front would give "00", which is an exact number
    // and no longer an integer.
    EXPECT_EQ(text_of(number_negate(atom("0"))), "0");
    EXPECT_EQ(text_of(number_negate(atom("5"))), "05");
    // The list K, H, K has the code 101 in binary, so the magnitude is 1 and the sign bit 0: it is
    // -1. The result comes back as a decimal atom, not as a list.
    EXPECT_EQ(text_of(number_negate(cell("K", cell("H", atom("K"))))), "1");
    EXPECT_EQ(text_of(number_abs(atom("05"))), "5");
    EXPECT_EQ(text_of(number_abs(cell("K", cell("H", atom("K"))))), "1");
    // Zero in the form "K" is handed back in that form rather than turned into "0".
    EXPECT_EQ(text_of(number_abs(atom("K"))), "K");
    EXPECT_TRUE(number_is_zero(cell("K", atom("K"))));
    EXPECT_TRUE(number_is_zero(atom("K")));
    // "00" is the exact number that integer_to_exact_number gives for 0 below. It does not count
    // as zero here, since the test is about integers.
    EXPECT_FALSE(number_is_zero(atom("00")));
    struct Parity {
        TermRef t;
        bool even, odd;
    } parity[] = {{atom("12"), true, false},  {atom("21"), false, true},
                  {atom("05"), false, true},  {atom("0"), true, false},
                  {int_list(3), false, true}, {int_list(-6), true, false}};
    for (Parity& c : parity) {
        EXPECT_EQ(number_is_even(c.t), c.even) << show(c.t);
        EXPECT_EQ(number_is_odd(c.t), c.odd) << show(c.t);
    }
    // The count is that of the bits below the highest set bit of the code 4m + 2s + 1, where s is
    // 1 for a value that is not negative. 0 has the code 11 and counts 1, "K" has the code 1 and
    // counts 0, and 1 and -1 have 111 and 101 and count 2.
    EXPECT_EQ(number_bit_count(atom("0")), 1u);
    EXPECT_EQ(number_bit_count(atom("K")), 0u);
    EXPECT_EQ(number_bit_count(atom("1")), 2u);
    EXPECT_EQ(number_bit_count(atom("01")), 2u);
    // The atom 5 has the code 10111, four bits below the top one, and the cell in front adds a
    // fifth.
    EXPECT_EQ(number_bit_count(cell("K", atom("5"))), 5u);
    // The sign mark is dropped before the digits are reversed, so -120 gives "021", where the
    // leading zero is a digit and not a sign.
    EXPECT_EQ(number_reversed_digits(atom("0120")), "021");
    // The lowest bit is the sign, 1 for a value that is not negative, and the magnitude sits above
    // it: 5 gives 2 * 5 + 1 = 11 and -5 gives 2 * 5 = 10. The kind bit of the full code is left
    // out.
    EXPECT_EQ(integer_to_bits(atom("5")), "\x0b");
    EXPECT_EQ(integer_to_bits(int_list(-5)), "\x0a");
    // The text of an exact number is "00" and then what bits 2 and up of its code hold. For the 5
    // below, 70 = 4 * 17 + 2 leaves 17; for zero nothing follows the mark.
    EXPECT_EQ(text_of(integer_to_exact_number(atom("0"))), "00");
    // 5 has the digits of 2^0 and 2^2: BitNumber 100011, code 1000110 = 70.
    EXPECT_EQ(text_of(integer_to_exact_number(atom("5"))), "0017");
    EXPECT_EQ(text_of(integer_to_exact_number(atom("05"))), "0008");
    // Comparing with what term_from_double builds keeps these checks free of how a real is laid
    // out as a term.
    EXPECT_EQ(text_of(number_to_real(atom("05"))), text_of(term_from_double(-5.0)));
    EXPECT_EQ(text_of(number_to_real(atom("0"))), text_of(term_from_double(0.0)));
    EXPECT_EQ(text_of(number_to_real(cell("K", cell("H", atom("K"))))),
              text_of(term_from_double(-1.0)));
}

// Comparing texts would fail here. "9" sorts after "10" although 9 is less, and among negatives
// the larger magnitude is the smaller value, so -5 < -3. A list and an atom must also compare with
// each other by value.
TEST(ArithTest, OrderOfValues) {
    struct Case {
        TermRef a, b;
        bool less;
    } cases[] = {{atom("01"), atom("0"), true},   {atom("0"), atom("1"), true},
                 {atom("05"), atom("03"), true},  {atom("3"), atom("3"), false},
                 {atom("03"), atom("05"), false}, {int_list(-2), int_list(7), true},
                 {int_list(9), atom("10"), true}};
    for (Case& c : cases) {
        EXPECT_EQ(number_less(c.a, c.b), c.less) << show(c.a) << " < " << show(c.b);
        EXPECT_EQ(number_greater_equal(c.a, c.b), !c.less);
    }
}

TEST(ArithTest, MalformedOperandsAnswerZ) {
    // A bad later cell, a bad tail and a non-digit byte each make an unusable operand.
    TermRef bad[] = {cell("K", term_new_pair(atom("Z"), atom("K"))), cell("K", atom("Z")),
                     atom("5x"), atom("0x")};
    for (TermRef& t : bad) {
        // Each operation gets the bad operand on either side, because a check of the left operand
        // alone would let the right one through.
        for (auto op : {number_add, number_sub, number_mul, number_div, number_mod, number_pow}) {
            EXPECT_EQ(text_of(op(t, atom("3"))), "Z") << show(t);
            EXPECT_EQ(text_of(op(atom("3"), t)), "Z") << show(t);
        }
        EXPECT_FALSE(number_less(t, atom("3")));
        // The answers of these calls are left open for malformed input. What counts is that they
        // return: an assertion here would end the whole test program.
        number_is_even(t);
        number_is_odd(t);
        number_is_zero(t);
        number_bit_count(t);
        term_to_int(t);
    }
    EXPECT_EQ(text_of(number_abs(bad[0])), "Z");
    EXPECT_EQ(text_of(number_negate(bad[1])), "Z");
    // Moving the sign mark of "0x" used to answer the name atom "x", which is no number.
    EXPECT_EQ(text_of(number_negate(atom("0x"))), "Z");
    EXPECT_EQ(text_of(number_abs(atom("0x"))), "Z");
    EXPECT_EQ(text_of(number_to_real(atom("0x"))), "Z");
    EXPECT_EQ(text_of(integer_to_exact_number(bad[0])), "Z");
}

// This is the line between two kinds of wrong input. An operand that starts out as an integer and
// is malformed further on answers "Z", while one of another kind, such as an exact number, a name
// or a list that starts with H, breaks a precondition and aborts. natural_divide is stricter still
// and refuses the negative "05". EXPECT_DEATH runs each statement in a child process and matches
// the message on its stderr.
TEST(ArithDeathTest, WrongKindEndsTheProcess) {
    EXPECT_DEATH(number_add(atom("001"), atom("1")), "ASSERTION FAILED");
    EXPECT_DEATH(number_abs(atom("x")), "ASSERTION FAILED");
    EXPECT_DEATH(number_abs(cell("H", atom("K"))), "ASSERTION FAILED");
    EXPECT_DEATH(natural_divide(true, atom("05"), atom("1")), "ASSERTION FAILED");
    EXPECT_DEATH(term_to_int(atom("H")), "ASSERTION FAILED");
}

__int128 floor_div(__int128 a, __int128 b) {
    __int128 q = a / b;
    // C++ division cuts toward zero, so an inexact quotient of unlike signs is one too high. For
    // -7 / 2, q is -3 and the remainder -1, and the step down gives -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The remainder's rule: the magnitudes' remainder when the signs agree, else its complement.
__int128 remainder(__int128 a, __int128 b) {
    __int128 ma = a < 0 ? -a : a, mb = b < 0 ? -b : b;
    __int128 r = ma % mb;
    // For -7 and 3 the magnitudes leave 1, and unlike signs turn it into 3 - 1 = 2. The test for r
    // == 0 keeps -6 and 3 at 0 instead of 3. With a negative divisor this does not pair with
    // floor_div in the usual identity: 7 and -3 give the quotient -3 and the remainder 2, but -3 *
    // -3 + 2 is 11.
    return ((a < 0) == (b < 0) || r == 0) ? r : mb - r;
}

// Values of every size up to 62 bits, small ones often, both signs.
int64_t random_value(std::mt19937_64& rng) {
    int bits = int(rng() % 63);
    // Zero bits is a case of its own because shifting a 64-bit value by 64 is undefined.
    // Magnitudes stay below 2^62, so negation cannot overflow and products stay below 2^124,
    // within __int128.
    int64_t v = bits == 0 ? 0 : int64_t(rng() >> (64 - bits));
    return rng() % 2 ? -v : v;
}

TEST(ArithTest, RandomAgainst128BitArithmetic) {
    // The fixed seed repeats the same values on every run. Which of two operands becomes a bit
    // list may depend on the order in which the compiler evaluates arguments, but each call of
    // term draws once, so the values that follow do not shift.
    std::mt19937_64 rng(42);
    for (int i = 0; i < 4000; ++i) {
        __int128 a = random_value(rng), b = random_value(rng);
        // Atoms and bit lists are the same numbers.
        auto term = [&](__int128 v) { return rng() % 3 == 0 ? int_list(v) : atom(int128_text(v)); };
        ASSERT_EQ(text_of(number_add(term(a), term(b))), int128_text(a + b));
        ASSERT_EQ(text_of(number_sub(term(a), term(b))), int128_text(a - b));
        ASSERT_EQ(text_of(number_mul(term(a), term(b))), int128_text(a * b));
        ASSERT_EQ(number_less(term(a), term(b)), a < b);
        ASSERT_EQ(number_greater_equal(term(a), term(b)), a >= b);
        ASSERT_EQ(term_to_int(term(a)), int64_t(a));
        // random_value can give 0, and the reference functions would then divide by zero. Zero
        // divisors are covered by the table test.
        if (b != 0) {
            ASSERT_EQ(text_of(number_div(term(a), term(b))), int128_text(floor_div(a, b)));
            ASSERT_EQ(text_of(number_mod(term(a), term(b))), int128_text(remainder(a, b)));
        }
        // The base stays within 1999 either way and the exponent within 11. 2000^11 is about 2 *
        // 10^36, which fits in __int128, so the reference power cannot overflow.
        __int128 base = random_value(rng) % 2000;
        int e = int(rng() % 12);
        __int128 p = 1;
        for (int k = 0; k < e; ++k) p *= base;
        ASSERT_EQ(text_of(number_pow(term(base), term(e))), int128_text(p));
    }
}

TEST(ArithTest, ProductsAndPowersBeyondMachineWords) {
    std::string nines(2000, '9');
    // (10^n - 1)^2 = 10^2n - 2 * 10^n + 1.
    std::string square = std::string(1999, '9') + "8" + std::string(1999, '0') + "1";
    EXPECT_EQ(text_of(number_mul(atom(nines), atom(nines))), square);
    EXPECT_EQ(text_of(number_pow(atom(nines), atom("2"))), square);
    EXPECT_EQ(text_of(number_div(atom(square), atom(nines))), nines);
    EXPECT_EQ(text_of(number_mod(atom(square), atom(nines))), "0");
    EXPECT_EQ(text_of(number_sub(atom(square), atom(square))), "0");
    std::string two100 = "1267650600228229401496703205376";
    EXPECT_EQ(text_of(number_pow(atom("2"), atom("100"))), two100);
    // 1024 is 2^10, so the quotient is 2^90, with nothing left over.
    EXPECT_EQ(text_of(number_div(atom(two100), atom("1024"))), "1237940039285380274899124224");
}

}  // namespace

namespace {

// A signed number text from a sign and a magnitude.
std::string signed_number(bool negative, const std::string& magnitude) {
    // Zero stays unsigned, since "00" would name an exact number.
    return negative && magnitude != "0" ? "0" + magnitude : magnitude;
}

// The exact answer of a op b for magnitudes through the limb arithmetic, which knows no word
// paths.
std::string reference(char op, bool an, const std::string& am, bool bn, const std::string& bm) {
    DecimalLimbs x = decimal_limbs_from_text(am), y = decimal_limbs_from_text(bm);
    if (op == '*') return signed_number(an != bn, decimal_limbs_to_text(decimal_limbs_mul(x, y)));
    if (op == '%') {
        DecimalLimbs r;
        decimal_limbs_divmod(x, y, nullptr, &r);
        std::string rt = decimal_limbs_to_text(r);
        if (an == bn || rt == "0") return rt;
        // With unlike signs a remainder that is not zero becomes its complement to the divisor,
        // the same rule as in remainder above.
        return decimal_limbs_to_text(decimal_limbs_sub(y, r));
    }
    // a - b is a + (-b), so with the sign flipped the lines below serve both operations. For 3 - 5
    // the signs then differ, 3 is the smaller magnitude, and 5 - 3 takes the flipped sign: "02".
    if (op == '-') bn = !bn;
    if (an == bn) return signed_number(an, decimal_limbs_to_text(decimal_limbs_add(x, y)));
    // The limbs hold magnitudes only, so the smaller is taken from the larger and the result
    // carries the sign of the larger.
    if (decimal_limbs_compare(x, y) < 0)
        return signed_number(bn, decimal_limbs_to_text(decimal_limbs_sub(y, x)));
    return signed_number(an, decimal_limbs_to_text(decimal_limbs_sub(x, y)));
}

// Long numbers with a small one take a one-pass path; its answers must be those of the limbs,
// at every length around the word size and with carries and borrows running through many words.
TEST(IntegerTest, LongWithSmallAgreesWithLimbArithmetic) {
    std::mt19937_64 random(7);
    // Fill 'r' draws random digits, '9' gives all nines, where adding 1 carries to the top, and
    // '0' gives a 1 followed by zeros, where subtracting 1 borrows from the top.
    auto digits = [&](size_t n, char fill) {
        std::string s(n, fill);
        for (char& c : s)
            if (fill == 'r') c = char('0' + random() % 10);
        // The first digit must not be 0, or the text would read as a negative number one digit
        // shorter.
        s[0] = fill == '0' ? '1' : s[0] == '0' ? '7' : s[0];
        return s;
    };
    const char* smalls[] = {"1",
                            "2",
                            "7",
                            "99999999",
                            "100000000",
                            "999999999",
                            "1000000000",
                            "123456789012",
                            "999999999999999999",
                            "0"};
    for (size_t n : {19, 20, 23, 24, 25, 31, 32, 33, 100, 1001}) {
        for (char fill : {'r', '9', '0'}) {
            std::string big = digits(n, fill);
            for (const char* small : smalls) {
                for (int signs = 0; signs < 4; ++signs) {
                    // Bit 0 of signs negates the long number and bit 1 the small one. A small zero
                    // stays unsigned, so its last two rounds repeat the first two. The std::string
                    // makes this a comparison of text and not of pointers.
                    bool bn = signs & 1, sn = (signs & 2) && small != std::string("0");
                    std::string a = signed_number(bn, big), b = signed_number(sn, small);
                    EXPECT_EQ(show(number_mul(atom(a), atom(b))),
                              reference('*', bn, big, sn, small));
                    EXPECT_EQ(show(number_mul(atom(b), atom(a))),
                              reference('*', sn, small, bn, big));
                    EXPECT_EQ(show(number_add(atom(a), atom(b))),
                              reference('+', bn, big, sn, small));
                    EXPECT_EQ(show(number_add(atom(b), atom(a))),
                              reference('+', sn, small, bn, big));
                    EXPECT_EQ(show(number_sub(atom(a), atom(b))),
                              reference('-', bn, big, sn, small));
                    EXPECT_EQ(show(number_sub(atom(b), atom(a))),
                              reference('-', sn, small, bn, big));
                    // A remainder by zero has no answer from the limbs to compare with.
                    if (small != std::string("0")) {
                        EXPECT_EQ(show(number_mod(atom(a), atom(b))),
                                  reference('%', bn, big, sn, small))
                            << a << " % " << b;
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// The digit test reads eight bytes at a time; one bad byte anywhere, whatever its value, must
// be found.
TEST(IntegerTest, EveryNonDigitByteIsFound) {
    // The lengths lie below, at and just above multiples of eight, so that a bad byte falls both
    // in full words and in the bytes left over.
    for (size_t n : {1, 7, 8, 9, 31, 32, 33, 70}) {
        std::string digits(n, '0');
        for (size_t i = 0; i < n; ++i) digits[i] = char('0' + i % 10);
        EXPECT_TRUE(decimal_all_digits(digits.data(), n)) << n;
        for (size_t i = 0; i < n; ++i) {
            // 0x2f and 0x3a are the neighbours of '0' and '9', and 0xb0 is '0' with the top bit
            // set, which a test that ignores that bit would let through. The zero byte shows that
            // the length decides where the text ends, not a terminator.
            for (int bad : {0x00, 0x2f, 0x3a, 0x7f, 0x80, 0xb0, 0xff}) {
                std::string s = digits;
                s[i] = char(bad);
                EXPECT_FALSE(decimal_all_digits(s.data(), n)) << n << " " << i << " " << bad;
            }
        }
    }
}

// A long number times a short one checks the long one's digits while it multiplies them; one
// bad byte anywhere, in a whole word of eight or in the short word at the top, must void the
// product, as the general path would.
TEST(IntegerTest, LongTimesShortFindsEveryNonDigitByte) {
    for (size_t n : {19, 24, 25, 33}) {
        std::string digits(n, '7');
        // The first byte is left alone because it decides what kind of atom this is. A name atom
        // in place of a number ends the process, as the death test shows, instead of answering
        // "Z".
        for (size_t i = 1; i < n; ++i) {
            for (int bad : {0x00, 0x2f, 0x3a, 0xff}) {
                std::string s = digits;
                s[i] = char(bad);
                EXPECT_EQ(text_of(number_mul(termref_from_string(s), atom("3"))), "Z")
                    << n << " " << i;
                EXPECT_EQ(text_of(number_mul(atom("03"), termref_from_string(s))), "Z")
                    << n << " " << i;
            }
        }
        // The intact number must still multiply, or answering "Z" for everything would pass. For
        // two digits the pattern is 77 * 3 = 231.
        EXPECT_EQ(text_of(number_mul(termref_from_string(digits), atom("3"))),
                  "2" + std::string(n - 1, '3') + "1");
    }
}

}  // namespace
