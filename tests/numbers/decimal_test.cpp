// Decimal digit strings and number texts.
#include "numbers/decimal.h"

#include <gtest/gtest.h>

#include <random>

#include "numbers/number_text.h"

namespace {

// The digit-by-digit schoolbook methods, kept here as the reference that the word-based
// product, division and power must match byte for byte.
namespace literal {

// Digit strings hold the lowest digit first. Each digit of a gives one row of b times that digit,
// moved up i places: for 12 * 3, "21" and "3" give the single row "63", which is 36.
std::string mul(std::string a, std::string b) {
    // The shorter operand supplies the rows, so an empty operand on either side leaves the loop
    // without a turn and the product empty.
    if (b.size() < a.size()) std::swap(a, b);
    std::string result;
    for (size_t i = 0; i < a.size(); ++i)
        result = decimal_add(result,
                             decimal_shift(decimal_mul_digit(int8_t(a[i] - '0'), b), int64_t(i)));
    return result;
}

// Long division from the highest digit of a down. q and r are cleared before a and b are read, so
// neither may be the same string as an operand.
void divide(const std::string& a, const std::string& b, std::string* q, std::string* r) {
    q->clear();
    r->clear();
    for (size_t i = a.size(); i-- > 0;) {
        // Inserting at the low end multiplies the running remainder by ten and adds the next
        // digit.
        r->insert(r->begin(), a[i]);
        // The bound on d + 1 keeps the digit at 9 or less, since decimal_mul_digit takes one digit
        // only; it would also be the only stop for a zero b.
        int d = 0;
        while (d + 1 < 10 && !decimal_less(*r, decimal_mul_digit(int8_t(d + 1), b))) ++d;
        // Zeros are dropped until the first nonzero quotient digit, so 1 / 2 gives "" and not "0".
        if (!(q->empty() && d == 0)) q->insert(q->begin(), char('0' + d));
        *r = decimal_sub(*r, decimal_mul_digit(int8_t(d), b));
    }
}

// Squares the power for half the exponent, with one more factor for an odd one. For 2^10 the
// exponents go 10, 5, 2, 1 and the results come back as 2, 4, 32, 1024.
std::string pow(const std::string& base, const std::string& e) {
    // This must come before the halving: half of zero is zero, and the recursion would not end.
    if (decimal_is_zero(e)) return "1";
    if (decimal_is_one(e)) return base;
    std::string h = pow(base, decimal_half(e));
    std::string square = mul(h, h);
    return decimal_is_even(e) ? square : mul(base, square);
}

}  // namespace literal

// A random DigitString, sometimes with zeros at its top end or empty.
std::string random_digits(std::mt19937_64& rng, size_t max_length) {
    size_t n = rng() % (max_length + 1);
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(char('0' + rng() % 10));
    // The appended zeros are top digits that leave the value alone, and they can make the string
    // up to two longer than max_length.
    if (rng() % 4 == 0) s.append(rng() % 3, '0');
    return s;
}

TEST(DecimalTest, EdgeCases) {
    // "5" and "500" are both five, because zeros at the end are top digits.
    EXPECT_FALSE(decimal_less("5", "500"));
    EXPECT_FALSE(decimal_less("500", "5"));
    EXPECT_TRUE(decimal_less_equal("5", "500"));
    EXPECT_TRUE(decimal_less_equal("", ""));
    EXPECT_EQ(decimal_add("5", "5"), "01");
    EXPECT_EQ(decimal_add("", ""), "");
    // 100 - 1 is 99, and the result keeps the width of the first operand with a top zero.
    EXPECT_EQ(decimal_sub("001", "1"), "990");
    EXPECT_EQ(decimal_mul_digit(0, "123"), "000");
    EXPECT_EQ(decimal_mul_digit(9, "9"), "18");
    EXPECT_EQ(decimal_shift("321", -2), "1");
    EXPECT_EQ(decimal_shift("321", -3), "0");
    EXPECT_EQ(decimal_shift("321", -4), "0");
    EXPECT_EQ(decimal_shift("321", 2), "00321");
    EXPECT_EQ(decimal_divide(true, "7", "2"), "3");
    // The flag false rounds a quotient up when a remainder is left: 7 / 2 gives 4, while 6 / 2
    // stays 3.
    EXPECT_EQ(decimal_divide(false, "7", "2"), "4");
    EXPECT_EQ(decimal_divide(false, "6", "2"), "3");
    EXPECT_EQ(decimal_divide(true, "1", "2"), "");
    EXPECT_EQ(decimal_divide(false, "1", "2"), "1");
    EXPECT_EQ(decimal_divide(false, "", "2"), "");
    EXPECT_EQ(decimal_divide(false, "91", "2"), "01");
    // A zero remainder is written "0" here, unlike a zero quotient, which is empty.
    EXPECT_EQ(decimal_mod("7", "7"), "0");
    EXPECT_EQ(decimal_mod("3", "7"), "3");
    EXPECT_TRUE(decimal_is_one("100"));
    EXPECT_FALSE(decimal_is_one(""));
    EXPECT_TRUE(decimal_is_even(""));
    EXPECT_EQ(decimal_pow("", "0"), "1");
    EXPECT_EQ(decimal_pow("2", "01"), "4201");
    EXPECT_EQ(digits_to_number_text(""), "0");
    EXPECT_EQ(digits_to_number_text("0210"), "120");
    EXPECT_EQ(decimal_digit_char(-1, "5"), '0');
}

TEST(DecimalTest, WordArithmeticMatchesSchoolbookBytes) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 3000; ++i) {
        size_t max = i < 2500 ? 25 : 120;
        std::string a = random_digits(rng, max), b = random_digits(rng, max);
        ASSERT_EQ(decimal_mul(a, b), literal::mul(a, b)) << a << " * " << b;
        // Skipped only after the product check, so products with zero are still compared.
        if (decimal_is_zero(b)) continue;
        std::string q, r;
        literal::divide(a, b, &q, &r);
        ASSERT_EQ(decimal_divide(true, a, b), q) << a << " / " << b;
        ASSERT_EQ(decimal_divide(false, a, b), decimal_is_zero(r) ? q : decimal_add("1", q));
        ASSERT_EQ(decimal_mod(a, b), r) << a << " % " << b;
    }
    for (int i = 0; i < 300; ++i) {
        std::string base = random_digits(rng, 4), e = random_digits(rng, 2);
        ASSERT_EQ(decimal_pow(base, e), literal::pow(base, e)) << base << " ^ " << e;
    }
}

// Long products and quotients go to other kernels above a few hundred digits; their digit
// strings must keep the schoolbook lengths, top zeros included.
TEST(DecimalTest, LongOperandsMatchSchoolbookBytes) {
    std::mt19937_64 rng(9);
    for (size_t n : {60, 64, 199, 200, 201, 240}) {
        for (int k = 0; k < 3; ++k) {
            std::string a, b;
            for (size_t i = 0; i < n; ++i) a.push_back(char('0' + rng() % 10));
            for (size_t i = 0; i < n; ++i) b.push_back(char('0' + rng() % 10));
            a += "7" + std::string(k, '0');
            b += "3";
            std::string p = literal::mul(a, b);
            ASSERT_EQ(decimal_mul(a, b), p) << a << " * " << b;
            // a * b + a divided by b has quotient a + floor(a / b) and remainder a mod b, so the
            // dividend is about twice as long as b.
            std::string pa = decimal_add(p, a);
            if (decimal_is_zero(b)) continue;
            std::string q, r;
            literal::divide(pa, b, &q, &r);
            ASSERT_EQ(decimal_divide(true, pa, b), q);
            ASSERT_EQ(decimal_divide(false, pa, b), decimal_is_zero(r) ? q : decimal_add("1", q));
            ASSERT_EQ(decimal_mod(pa, b), r);
        }
    }
    // Read lowest digit first, the exponents are 20, 25 and 100; 999^100 already has 300 digits.
    for (const char* base : {"2", "73", "999"})
        for (const char* e : {"02", "52", "001"})
            ASSERT_EQ(decimal_pow(base, e), literal::pow(base, e)) << base << " ^ " << e;
}

TEST(DecimalDeathTest, BrokenPreconditionsEndTheProcess) {
    EXPECT_DEATH(decimal_sub("1", "2"), "ASSERTION FAILED:decimal.cpp");
    EXPECT_DEATH(decimal_mul_digit(10, "1"), "ASSERTION FAILED");
    EXPECT_DEATH(decimal_mul_digit(-1, "1"), "ASSERTION FAILED");
}

// A "0" before further characters is the minus sign, so "05" is -5, "0" alone is zero, and "00", a
// negative zero, is no number text.
TEST(NumberTextTest, SignedTexts) {
    struct Valid {
        const char* text;
        bool valid;
    } valid[] = {{"0", true}, {"05", true}, {"00", false}, {"", false},
                 {"5", true}, {"0x", true}, {"x", false}};
    for (const Valid& c : valid) EXPECT_EQ(is_number_text(c.text), c.valid) << c.text;
    struct Add {
        const char *a, *b, *sum;
    } sums[] = {{"5", "05", "0"},
                {"05", "03", "08"},
                {"03", "5", "2"},
                {"5", "07", "02"},
                {"0", "0", "0"},
                {"99999999999999999999", "1", "100000000000000000000"},
                {"0100000000000000000000", "99999999999999999999", "01"}};
    for (const Add& c : sums) EXPECT_EQ(number_text_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(number_text_negate("0"), "0");
    EXPECT_EQ(number_text_negate("5"), "05");
    EXPECT_EQ(number_text_negate("05"), "5");
    // Halves are cut toward zero: -7 gives -3, not -4, and -1 gives "0" without a sign.
    struct Half {
        const char *text, *half;
    } halves[] = {{"7", "3"},  {"07", "03"}, {"1", "0"},
                  {"01", "0"}, {"0", "0"},   {"0123456789012345678901", "061728394506172839450"}};
    for (const Half& c : halves) EXPECT_EQ(number_text_half(c.text), c.half) << c.text;
    EXPECT_EQ(number_text_to_digits("0"), "");
    EXPECT_EQ(number_text_to_digits("120"), "021");
    EXPECT_EQ(number_text_to_digits("05"), "5");
    EXPECT_EQ(number_text_from_magnitude(false, "0"), "0");
    EXPECT_EQ(number_text_from_magnitude(false, "12"), "012");
    // The lowest bit is set for a non-negative number and the magnitude sits above it: 5 gives
    // binary 1011, -5 gives 1010.
    EXPECT_EQ(number_text_to_bits("5"), "\x0b");
    EXPECT_EQ(number_text_to_bits("05"), "\x0a");
}

TEST(NumberTextDeathTest, InvalidTextsEndTheProcess) {
    EXPECT_DEATH(number_text_negate("00"), "ASSERTION FAILED:number_text.cpp");
    EXPECT_DEATH(number_text_from_magnitude(true, ""), "ASSERTION FAILED");
    // A magnitude carries no sign, so a leading zero before other digits is refused.
    EXPECT_DEATH(number_text_from_magnitude(true, "05"), "ASSERTION FAILED");
    EXPECT_DEATH(number_atom_from_text("00"), "ASSERTION FAILED");
}

}  // namespace
