// The GMP kernels against the word loops they replace for long operands: every conversion,
// product, quotient, remainder and power must give the loops' answer digit for digit, at sizes
// on both sides of each crossover, for both signs and for zero.
#include "numbers/bignum.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "numbers/arith.h"
#include "numbers/gmp_kernels.h"
#include "test_terms.h"

namespace {

// A magnitude text of n digits (no leading zero): random digits, all nines, or one and zeros,
// so that carries and borrows run through whole words.
std::string magnitude(std::mt19937_64& rng, size_t n, int shape) {
    std::string s(n, '0');
    for (char& c : s) {
        if (shape == 0) c = char('0' + rng() % 10);
        if (shape == 1) c = '9';
    }
    if (s[0] == '0') s[0] = char('1' + rng() % 9);
    return s;
}

BinaryWords random_words(std::mt19937_64& rng, size_t n, int shape) {
    BinaryWords w(n);
    for (uint64_t& x : w) x = shape == 0 ? rng() : shape == 1 ? ~uint64_t{0} : 0;
    if (n > 0) w.back() |= uint64_t{1} << (rng() % 64);
    return w;
}

TEST(BignumKernelTest, DecimalTextToWordsAgreesWithTheLoop) {
    std::mt19937_64 rng(1);
    for (size_t n : {1, 2, 19, 20, 38, 39, 40, 41, 60, 100, 1000, 20000}) {
        for (int shape = 0; shape < 3; ++shape) {
            std::string t = magnitude(rng, n, shape);
            ASSERT_EQ(binary_words_from_decimal_text(t),
                      binary_words_from_decimal_text_schoolbook(t))
                << n << " " << shape;
            // Leading zeros add nothing.
            ASSERT_EQ(binary_words_from_decimal_text("000" + t),
                      binary_words_from_decimal_text_schoolbook(t));
        }
    }
    EXPECT_TRUE(binary_words_from_decimal_text(std::string(100, '0')).empty());
}

// A text with bytes that are no digit still has a defined value (each byte counts as its code
// less 48, or 0 below that); the kernel path must give the loop's value for any byte.
TEST(BignumKernelTest, TextsWithOtherBytesKeepTheirValue) {
    std::mt19937_64 rng(2);
    for (size_t n : {39, 40, 41, 100, 3000}) {
        for (int k = 0; k < 10; ++k) {
            std::string t = magnitude(rng, n, 0);
            for (int j = 0; j < 1 + k * 3; ++j) t[rng() % n] = char(rng() % 256);
            ASSERT_EQ(binary_words_from_decimal_text(t),
                      binary_words_from_decimal_text_schoolbook(t))
                << n << " " << k;
        }
    }
    std::string highest(50, char(0xff)), lowest(50, char(0));
    EXPECT_EQ(binary_words_from_decimal_text(highest),
              binary_words_from_decimal_text_schoolbook(highest));
    EXPECT_TRUE(binary_words_from_decimal_text(lowest).empty());
}

TEST(BignumKernelTest, WordsToDecimalTextAgreesWithTheLoop) {
    std::mt19937_64 rng(3);
    EXPECT_EQ(binary_words_to_decimal_text({}), "0");
    for (size_t n : {1, 2, 3, 5, 17, 64, 1000}) {
        for (int shape = 0; shape < 3; ++shape) {
            BinaryWords w = random_words(rng, n, shape);
            ASSERT_EQ(binary_words_to_decimal_text(w), binary_words_to_decimal_text_schoolbook(w))
                << n << " " << shape;
        }
    }
    // Values just above and below powers of ten, where the text's length changes.
    std::string ten = "1" + std::string(400, '0');
    BinaryWords p = binary_words_from_decimal_text(ten);
    EXPECT_EQ(binary_words_to_decimal_text(p), ten);
    EXPECT_EQ(binary_words_to_decimal_text(binary_words_sub(p, {1})), std::string(400, '9'));
}

TEST(BignumKernelTest, BinaryProductsAndRemaindersAgreeWithTheLoops) {
    std::mt19937_64 rng(4);
    for (size_t n : {0, 1, 2, 3, 8, 40}) {
        for (size_t m : {0, 1, 2, 3, 9, 41}) {
            for (int shape = 0; shape < 3; ++shape) {
                BinaryWords a = random_words(rng, n, shape), b = random_words(rng, m, shape);
                ASSERT_EQ(binary_words_mul(a, b), binary_words_mul_schoolbook(a, b))
                    << n << " " << m;
                ASSERT_EQ(binary_words_mul(a, a), binary_words_mul_schoolbook(a, a)) << n;
                if (!b.empty()) {
                    ASSERT_EQ(binary_words_mod(a, b), binary_words_mod_schoolbook(a, b))
                        << n << " " << m;
                }
            }
        }
    }
}

TEST(BignumKernelTest, DecimalLimbKernelsAgreeWithTheLoops) {
    std::mt19937_64 rng(5);
    // Factors around the balanced crossover, and a short one beside a long one on both sides
    // of the size the cost model moves it to.
    std::pair<size_t, size_t> sizes[] = {{150, 150}, {199, 199},   {200, 200},   {207, 216},
                                         {600, 600}, {10000, 400}, {10000, 480}, {10000, 600}};
    for (auto [n, m] : sizes) {
        for (int shape = 0; shape < 3; ++shape) {
            DecimalLimbs a = decimal_limbs_from_text(magnitude(rng, n, shape));
            DecimalLimbs b = decimal_limbs_from_text(magnitude(rng, m, shape));
            ASSERT_EQ(decimal_limbs_mul(a, b), decimal_limbs_mul_schoolbook(a, b)) << n << " " << m;
            ASSERT_EQ(decimal_limbs_mul(b, b), decimal_limbs_mul_schoolbook(b, b)) << m;
            DecimalLimbs q, r, q0, r0;
            DecimalLimbs p = decimal_limbs_add(decimal_limbs_mul_schoolbook(a, b), a);
            decimal_limbs_divmod(p, b, &q, &r);
            decimal_limbs_divmod_schoolbook(p, b, &q0, &r0);
            ASSERT_EQ(q, q0) << n << " " << m;
            ASSERT_EQ(r, r0) << n << " " << m;
            decimal_limbs_divmod(p, a, nullptr, &r);
            decimal_limbs_divmod_schoolbook(p, a, nullptr, &r0);
            ASSERT_EQ(r, r0) << n << " " << m;
        }
    }
    for (uint64_t e : {0, 1, 2, 3, 9, 10, 11, 64, 1000}) {
        for (const char* base : {"0", "1", "2", "7", "999999999", "1000000000", "123456789012"}) {
            DecimalLimbs x = decimal_limbs_from_text(base);
            ASSERT_EQ(decimal_limbs_pow(x, e), decimal_limbs_pow_schoolbook(x, e))
                << base << "^" << e;
        }
    }
}

// The sign rules of the integer operators: the reference computes each answer with the loops
// and applies the signs as the operators define them.
std::string signed_text(bool negative, const std::string& m) {
    return negative && m != "0" ? "0" + m : m;
}

std::string loops_text(const DecimalLimbs& a) {
    return decimal_limbs_to_text(a);
}

TEST(BignumKernelTest, IntegerOperatorsAgreeWithTheLoopsForEverySign) {
    std::mt19937_64 rng(7);
    std::pair<size_t, size_t> sizes[] = {{199, 199}, {200, 200}, {260, 201}, {10000, 470},
                                         {130, 61},  {130, 64},  {400, 190}, {19, 200}};
    for (auto [n, m] : sizes) {
        for (int shape = 0; shape < 2; ++shape) {
            std::string am = magnitude(rng, n, shape), bm = magnitude(rng, m, 0);
            DecimalLimbs x = decimal_limbs_from_text(am), y = decimal_limbs_from_text(bm);
            std::string product = loops_text(decimal_limbs_mul_schoolbook(x, y));
            DecimalLimbs q, r;
            decimal_limbs_divmod_schoolbook(x, y, &q, &r);
            for (int signs = 0; signs < 4; ++signs) {
                bool an = signs & 1, bn = signs & 2;
                TermRef a = atom(signed_text(an, am)), b = atom(signed_text(bn, bm));
                ASSERT_EQ(text_of(number_mul(a, b)), signed_text(an != bn, product));
                ASSERT_EQ(text_of(number_mul(a, a)),
                          loops_text(decimal_limbs_mul_schoolbook(x, x)));
                DecimalLimbs floor_q = q;
                if (an != bn && !r.empty()) floor_q = decimal_limbs_add(q, {1});
                ASSERT_EQ(text_of(number_div(a, b)), signed_text(an != bn, loops_text(floor_q)))
                    << n << " " << m << " " << signs;
                std::string rem =
                    an == bn || r.empty() ? loops_text(r) : loops_text(decimal_limbs_sub(y, r));
                ASSERT_EQ(text_of(number_mod(a, b)), rem) << n << " " << m << " " << signs;
                ASSERT_EQ(text_of(natural_divide(false, atom(am), atom(bm))),
                          loops_text(r.empty() ? q : decimal_limbs_add(q, {1})));
            }
            TermRef zero = atom("0");
            EXPECT_EQ(text_of(number_mul(atom(am), zero)), "0");
            EXPECT_EQ(text_of(number_mul(zero, atom("0" + am))), "0");
            EXPECT_EQ(text_of(number_div(atom(am), zero)), "Z");
            EXPECT_EQ(text_of(number_mod(atom(am), zero)), "Z");
            EXPECT_EQ(text_of(number_div(zero, atom("0" + am))), "0");
        }
    }
}

// The first length of the short operand from which the kernels are used: beside a long one of
// long_digits, or, when that is 0, beside one of the same length (a product) or of twice it (a
// quotient).
size_t short_crossover(size_t long_digits, size_t least_digits) {
    size_t m = least_digits;
    auto partner = [&] {
        if (long_digits) return long_digits;
        return least_digits == kDivKernelDigits ? 2 * m : m;
    };
    while (!decimal_kernel_pays(partner(), m, least_digits)) ++m;
    return m;
}

// Random operands of every length a few digits on both sides of each crossover, the short one
// beside short and long partners, with random signs.
TEST(BignumKernelTest, OperatorsAgreeOnBothSidesOfEveryCrossover) {
    std::mt19937_64 rng(9);
    for (size_t n : {0, 1000, 3000, 20000}) {
        for (size_t least : {kMulKernelDigits, kDivKernelDigits}) {
            size_t m0 = short_crossover(n, least);
            for (size_t m = m0 - 3; m <= m0 + 3; ++m) {
                bool div = least == kDivKernelDigits;
                // Balanced operands: a product of two of m digits, a quotient of m digits by m.
                size_t long_digits = n == 0 ? (div ? 2 * m : m) : n;
                std::string am = magnitude(rng, long_digits, 0), bm = magnitude(rng, m, 0);
                bool an = rng() % 2, bn = rng() % 2;
                DecimalLimbs x = decimal_limbs_from_text(am), y = decimal_limbs_from_text(bm);
                TermRef a = atom(signed_text(an, am)), b = atom(signed_text(bn, bm));
                std::string product = loops_text(decimal_limbs_mul_schoolbook(x, y));
                ASSERT_EQ(text_of(number_mul(a, b)), signed_text(an != bn, product))
                    << n << " " << m;
                DecimalLimbs q, r;
                decimal_limbs_divmod_schoolbook(x, y, &q, &r);
                if (an != bn && !r.empty()) q = decimal_limbs_add(q, {1});
                ASSERT_EQ(text_of(number_div(a, b)), signed_text(an != bn, loops_text(q)))
                    << n << " " << m;
                std::string rem =
                    an == bn || r.empty() ? loops_text(r) : loops_text(decimal_limbs_sub(y, r));
                ASSERT_EQ(text_of(number_mod(a, b)), rem) << n << " " << m;
            }
        }
    }
}

TEST(BignumKernelTest, PowersAgreeWithTheLoopsForEverySign) {
    std::mt19937_64 rng(8);
    std::string bases[] = {
        "2", "3", "7", "10", "99", "123456789", magnitude(rng, 40, 0), magnitude(rng, 300, 1)};
    for (const std::string& base : bases) {
        for (uint64_t e : {1, 2, 3, 4, 5, 9, 10, 11, 33, 100}) {
            if (base.size() * e > 40000) continue;
            std::string p =
                loops_text(decimal_limbs_pow_schoolbook(decimal_limbs_from_text(base), e));
            std::string et = std::to_string(e);
            ASSERT_EQ(text_of(number_pow(atom(base), atom(et))), p) << base << "^" << e;
            ASSERT_EQ(text_of(number_pow(atom("0" + base), atom(et))), signed_text(e % 2, p))
                << base << "^" << e;
        }
    }
    EXPECT_EQ(text_of(number_pow(atom("0"), atom("100"))), "0");
    EXPECT_EQ(text_of(number_pow(atom("01"), atom("101"))), "01");
    EXPECT_EQ(text_of(number_pow(atom("07"), atom("0"))), "1");
    EXPECT_EQ(text_of(number_pow(atom("07"), atom("05"))), "0");
}

// A number that only looks like an integer still answers "Z" on the kernel paths.
TEST(BignumKernelTest, MalformedLongOperandsAnswerZ) {
    std::string long_one(300, '7');
    std::string bad = long_one;
    bad[150] = 'x';
    for (const std::string& b : {bad, "0" + bad}) {
        EXPECT_EQ(text_of(number_mul(atom(long_one), atom(b))), "Z");
        EXPECT_EQ(text_of(number_mul(atom(b), atom(b))), "Z");
        EXPECT_EQ(text_of(number_div(atom(long_one + long_one), atom(b))), "Z");
        EXPECT_EQ(text_of(number_mod(atom(b), atom(long_one))), "Z");
        EXPECT_EQ(text_of(number_pow(atom(b), atom("3"))), "Z");
    }
}

// GMP cannot go on without memory it asked for; its requests come to vor, which ends the
// process with its own out-of-memory line and status instead of GMP's abort (a sanitizer build
// may warn before it).
TEST(BignumKernelDeathTest, GmpMemoryThatRunsOutEndsWithTheOutOfMemoryLine) {
    EXPECT_EQ(gmp_kernel_to_text({5}), "5");
    void* (*allocate)(size_t);
    void* (*reallocate)(void*, size_t, size_t);
    void (*release)(void*, size_t);
    mp_get_memory_functions(&allocate, &reallocate, &release);
    EXPECT_EXIT(allocate(SIZE_MAX / 2), testing::ExitedWithCode(128), "vor: out of memory\n$");
    EXPECT_EXIT(reallocate(allocate(16), 16, SIZE_MAX / 2), testing::ExitedWithCode(128),
                "vor: out of memory\n$");
}

}  // namespace
