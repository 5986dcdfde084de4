// Exact dyadic fractions, exact-number terms, reals, and the trace line of exact sums.
//
// Every test that computes an exact sum or difference appends to "/tmp/both.bug", so all of them
// carry the prefix TraceFile and run one at a time.
#include "numbers/exact.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "numbers/bitnum.h"
#include "numbers/bits.h"
#include "numbers/real.h"
#include "test_terms.h"

namespace {

// Checks exact-number arithmetic at three levels: BitNumber strings, the terms that wrap them, and
// the doubles they convert to and from. The helpers build and read each form bit by bit, so random
// results can be held against 128-bit integers or raw bit patterns instead of against the
// arithmetic under test. Tests that add also share one trace file on disk: some measure what a
// call appends to it, and one swaps it for a link and then puts it back.
const char kTrace[] = "/tmp/both.bug";

// The BitNumber of sign * a / 2^k.
std::string bitnum_of(bool sign, uint64_t a, int k) {
    // Bit 0 holds the sign, and a set bit means plus. With sign false and a equal to 0 this yields
    // a minus zero, which the random test can feed to the arithmetic.
    std::string s(1, sign ? '\x01' : '\x00');
    for (int j = 0; j < 64; ++j) {
        if (!((a >> j) & 1)) continue;
        int e = j - k;
        // The digit 2^e sits at position 2e+1 when e is 0 or more and at -2e when e is negative,
        // so whole and fractional digits interleave without colliding: 1 is bit 1, 1/2 is bit 2, 2
        // is bit 3. The value 2.5 therefore becomes bits 0, 2 and 3, the byte 0x0d.
        bits_put(e >= 0 ? 2 * e + 1 : -2 * e, true, s);
    }
    return s;
}

// The value of a BitNumber as a numerator over 2^k, for a given k large enough.
__int128 numerator_of(const std::string& s, int k) {
    __int128 v = 0;
    for (int64_t p = 1; p < 8 * int64_t(s.size()); ++p) {
        if (!bits_get(p, s)) continue;
        int e = (p & 1) ? int((p - 1) / 2) : -int(p / 2);
        // The caller must pick k so that e + k is not negative and the total fits in 127 bits. For
        // "\x05" and k = 20, bit 2 gives e = -1 and a numerator of 2^19.
        v += (__int128)1 << (e + k);
    }
    return bits_get(0, s) ? v : -v;
}

uint64_t bits_of(double d) {
    uint64_t w;
    std::memcpy(&w, &d, sizeof w);
    return w;
}

double double_of(uint64_t w) {
    double d;
    std::memcpy(&d, &w, sizeof d);
    return d;
}

uint64_t real_bits(const TermRef& t) {
    std::string text = term_atom_text(t);
    EXPECT_EQ(text.size(), 9u);
    EXPECT_EQ(text[0], ' ');
    uint64_t w = 0;
    // The eight bytes after the leading space are the double's pattern, lowest byte first,
    // whatever the byte order of the machine.
    for (int i = 0; i < 8; ++i)
        w |= uint64_t(static_cast<unsigned char>(text[size_t(i) + 1])) << (8 * i);
    return w;
}

std::string trace_content() {
    std::string s = read_file(kTrace);
    return s;
}

// The lines appended to the trace file while f runs.
template <typename F>
std::string appended_by(F f) {
    size_t before = trace_content().size();
    f();
    std::string after = trace_content();
    // If f left the file shorter than before there is no old prefix to cut off, and substr with a
    // start past the end would throw, so the whole content is returned.
    return after.size() >= before ? after.substr(before) : after;
}

TEST(TraceFileBitnumTest, SumsAppendTheirSignsLine) {
    std::string sum;
    // The two digits are the operands' signs in call order, 1 for plus and 0 for minus: 1 + (-1)
    // writes 10, and the swapped call below writes 01.
    EXPECT_EQ(appended_by([&] { sum = bitnum_add("\x03", "\x02"); }), "jjaa10\n");
    EXPECT_EQ(sum, "\x01");
    EXPECT_EQ(appended_by([&] { sum = bitnum_add("\x02", "\x03"); }), "jjaa01\n");
    EXPECT_EQ(appended_by([&] { sum = bitnum_add("\x02", "\x02"); }), "jjaa00\n");
    EXPECT_EQ(bitnum_add("\x03", "\x03"), "\x09");
    EXPECT_EQ(bitnum_add("\x05", "\x05"), "\x03");
    // 1 - 3/2 is -1/2: the larger magnitude decides the sign, and the result moves to a digit
    // below the binary point.
    EXPECT_EQ(bitnum_add("\x03", "\x06"), "\x04");
    EXPECT_EQ(bitnum_add("\x02", "\x09"), "\x03");
    TermRef difference;
    // The difference is traced as a sum with the second operand negated, so 1 - 1 logs 10 although
    // both arguments are positive.
    EXPECT_EQ(appended_by([&] { difference = exact_number_sub(atom("001"), atom("001")); }),
              "jjaa10\n");
    EXPECT_EQ(text_of(difference), "00");
    EXPECT_EQ(text_of(exact_number_sub(atom("001"), atom("004"))), "000");
}

TEST(TraceFileBitnumTest, RandomSumsMatch128BitArithmetic) {
    std::mt19937_64 rng(5);
    for (int i = 0; i < 2000; ++i) {
        int ka = int(rng() % 20), kb = int(rng() % 20);
        // The shift of 24 to 63 leaves at most 40 bits, so a numerator over 2^20 stays below 2^60
        // and the product of two below 2^120, inside the 128-bit type.
        uint64_t a = rng() >> (24 + rng() % 40), b = rng() >> (24 + rng() % 40);
        bool sa = rng() % 2, sb = rng() % 2;
        std::string x = bitnum_of(sa, a, ka), y = bitnum_of(sb, b, kb);
        __int128 va = numerator_of(x, 20), vb = numerator_of(y, 20);
        ASSERT_EQ(numerator_of(bitnum_add(x, y), 20), va + vb);
        // Denominators multiply, so two numerators over 2^20 give a product over 2^40.
        ASSERT_EQ(numerator_of(bitnum_mul(x, y), 40), va * vb);
        // The check computes ma % mb itself, which needs a nonzero divisor. The "Z" answer for a
        // zero divisor is tested separately.
        if (b == 0) continue;
        __int128 ma = va < 0 ? -va : va, mb = vb < 0 ? -vb : vb;
        __int128 r = ma % mb;
        // With differing signs a nonzero remainder is replaced by its complement in the divisor's
        // magnitude: for -7 and 3, 7 % 3 is 1 and the expected answer is 2.
        if ((va < 0) != (vb < 0) && r != 0) r = mb - r;
        ASSERT_EQ(numerator_of(bitnum_mod(x, y), 20), r);
        ASSERT_EQ(bitnum_magnitude_less(x, y), ma < mb);
    }
}

TEST(TraceFileBitnumTest, UnwritableTraceFileIsPassedOver) {
    // A symbolic link in the trace file's place cannot be opened; the sum goes on regardless.
    std::string saved = read_file(kTrace);
    bool existed = access(kTrace, F_OK) == 0;
    ASSERT_TRUE(!existed || unlink(kTrace) == 0);
    ASSERT_EQ(symlink("/nonexistent-folder/both.bug", kTrace), 0);
    // The value is an arbitrary marker: the sum has to leave errno as it found it even though
    // opening the trace fails inside it.
    errno = 1234;
    std::string sum = bitnum_add("\x03", "\x03");
    // errno is copied at once because unlink and the restoring write below may change it.
    int seen = errno;
    // The link has to go before the saved content is written back, or the write would follow it to
    // a folder that does not exist.
    unlink(kTrace);
    if (existed) append_to_file(kTrace, saved);
    EXPECT_EQ(sum, "\x09");
    EXPECT_EQ(seen, 1234);
}

TEST(BitnumTest, MagnitudesProductsAndRemainders) {
    EXPECT_EQ(bits_trim(bitnum_magnitude_sub("\x09", "\x03")), "\x03");
    EXPECT_EQ(bits_trim(bitnum_magnitude_sub("\x03", "\x05")), "\x05");
    // 7 * 7 = 49 = 2^0 + 2^4 + 2^5, at bits 1, 9 and 11. With the sign bit that is 0x03 followed
    // by 0x0a.
    EXPECT_EQ(bitnum_mul("\x2b", "\x2b"), bytes({0x03, 0x0a}));
    EXPECT_EQ(bitnum_mul("\x06", "\x09"), "\x0a");
    // Zero times -5 must give the plus form of zero, not a minus zero.
    EXPECT_EQ(bitnum_mul("\x01", bitnum_of(false, 5, 0)), "\x01");
    EXPECT_TRUE(bitnum_magnitude_less("\x05", "\x03"));
    EXPECT_FALSE(bitnum_magnitude_less("\x03", "\x03"));
    EXPECT_TRUE(bitnum_magnitude_less_equal("\x03", "\x03"));
    EXPECT_EQ(bitnum_mod("\x0d", "\x03"), "\x05");
    // The operand is -2.5, so the remainder 1/2 is complemented to 1 - 1/2, which is again 1/2,
    // and the result carries the plus sign.
    EXPECT_EQ(bitnum_mod("\x0c", "\x03"), "\x05");
    EXPECT_EQ(bitnum_mod("\x0d", "\x01"), "Z");
    // 2^200 mod 3 is 1: the remainder takes no time proportional to the quotient.
    std::string big(1, '\x01');
    bits_put(401, true, big);
    EXPECT_EQ(bits_trim(bitnum_mod(big, "\x0b")), "\x03");
    EXPECT_EQ(bitnum_negate("\x01"), "\x01");
    EXPECT_EQ(bitnum_with_sign(false, "\x01"), "\x01");
    EXPECT_EQ(bitnum_top_exponent("\x05"), -1);
    EXPECT_EQ(bitnum_top_exponent("\x0b"), 1);
    EXPECT_EQ(bits_trim(bitnum_shift("\x0b", -2)), bitnum_of(true, 3, 2));
    // The operand is -3/2 but the expected result is plus 12: the shift answers a magnitude and
    // does not carry the minus sign over.
    EXPECT_EQ(bits_trim(bitnum_shift("\x06", 3)), bitnum_of(true, 12, 0));
    EXPECT_TRUE(bitnum_digit(-1, "\x05"));
    // A digit beyond the stored bytes reads as absent, so callers need no length check.
    EXPECT_FALSE(bitnum_digit(100, "\x05"));
    EXPECT_TRUE(bitnum_is_zero(bytes({1, 0})));
    EXPECT_FALSE(bitnum_is_zero(""));
    EXPECT_EQ(text_of(bitnum_to_term("\x01")), "00");
    EXPECT_EQ(text_of(bitnum_to_term("\x03")), "001");
    EXPECT_EQ(text_of(bitnum_to_term("\x02")), "000");
}

TEST(BitnumDeathTest, BrokenPreconditionsEndTheProcess) {
    // Zero has no highest digit to report, and the next case shows that a minus operand is refused
    // as well.
    EXPECT_DEATH(bitnum_top_exponent("\x01"), "ASSERTION FAILED:bitnum.cpp");
    EXPECT_DEATH(bitnum_top_exponent("\x02"), "ASSERTION FAILED");
    // The magnitude difference requires the first operand to be at least the second; 1 - 2 breaks
    // that.
    EXPECT_DEATH(bitnum_magnitude_sub("\x03", "\x09"), "ASSERTION FAILED");
    EXPECT_DEATH(bitnum_magnitude_add("\x02", "\x03"), "ASSERTION FAILED");
    // A minus zero has no term form. It is built with bytes() because a string literal holding the
    // byte 0 would end there.
    EXPECT_DEATH(bitnum_to_term(bytes({0})), "ASSERTION FAILED");
}

TEST(ExactTest, TermOperations) {
    for (const char* t : {"00", "0017"}) EXPECT_TRUE(is_exact_number(atom(t))) << t;
    for (const char* t : {"0", "05", "7"}) EXPECT_FALSE(is_exact_number(atom(t))) << t;
    EXPECT_TRUE(is_exact_number(cell("H", atom("K"))));
    EXPECT_FALSE(is_exact_number(cell("K", atom("K"))));
    // In these texts 001 is 1, 004 is 2, 006 is 2.5, 0021 is 7 and 000 is -1. So 0021 squared
    // gives 001281, which is 49, and 2.5 mod 1 gives 002, which is 1/2.
    struct Case {
        TermRef (*op)(TermRef, TermRef);
        const char *a, *b, *result;
    } cases[] = {
        {exact_number_mul, "001", "004", "004"}, {exact_number_mul, "0021", "0021", "001281"},
        {exact_number_mul, "00", "0021", "00"},  {exact_number_mul, "000", "0001", "003"},
        {exact_number_mod, "006", "001", "002"}, {exact_number_mod, "001", "00", "Z"},
        {exact_number_mod, "0021", "0021", "00"}};
    for (Case& c : cases)
        EXPECT_EQ(text_of(c.op(atom(c.a), atom(c.b))), c.result) << c.a << " " << c.b;
    // The same number 1 spelled as cells: H marks an exact number, K is the plus sign, and the
    // closing K is the top digit.
    EXPECT_EQ(text_of(exact_number_mul(cell("H", cell("K", atom("K"))), atom("004"))), "004");
    struct Order {
        const char *a, *b;
        bool less;
    } order[] = {{"000", "00", true},   {"00", "000", false},  {"001", "004", true},
                 {"004", "004", false}, {"0001", "000", true}, {"000", "0001", false}};
    for (const Order& c : order)
        EXPECT_EQ(exact_number_compare(atom(c.a), atom(c.b)), c.less) << c.a << " " << c.b;
    // A malformed later cell answers without ending the process.
    TermRef bad = cell("H", term_new_pair(atom("Z"), atom("K")));
    EXPECT_EQ(text_of(exact_number_mul(bad, atom("001"))), "Z");
    EXPECT_EQ(text_of(exact_number_to_real(bad)), "Z");
}

TEST(ExactTest, ConversionToRealsTruncatesTowardZero) {
    // Round-to-nearest would turn 2^54 - 1 into 2^54, so the expected 2^54 - 2 proves truncation.
    // The negative twin rules out rounding downward, and 1 + 2^-60 loses its tail and becomes
    // exactly 1.0.
    struct Case {
        std::string s;
        double d;
    } cases[] = {{"\x03", 1.0},
                 {"\x02", -1.0},
                 {"\x05", 0.5},
                 {"\x01", 0.0},
                 // 2^54 - 1 has 54 digits; the lowest is dropped.
                 {bitnum_of(true, (uint64_t{1} << 54) - 1, 0), double((uint64_t{1} << 54) - 2)},
                 {bitnum_of(false, (uint64_t{1} << 54) - 1, 0), -double((uint64_t{1} << 54) - 2)},
                 {bitnum_of(true, (uint64_t{1} << 60) + 1, 60), 1.0},
                 {bitnum_of(false, (uint64_t{1} << 60) + 1, 60), -1.0}};
    for (const Case& c : cases)
        EXPECT_EQ(real_bits(exact_number_to_real(bitnum_to_term(c.s))), bits_of(c.d)) << c.d;
    auto power = [](int e) {
        std::string s(1, '\x01');
        bits_put(e >= 0 ? 2 * e + 1 : -2 * e, true, s);
        return bitnum_to_term(s);
    };
    // 2^-1074 is the smallest subnormal double, whose pattern is 1. 2^-1023 is 2^51 times that, so
    // it still lies in the subnormal range.
    EXPECT_EQ(real_bits(exact_number_to_real(power(-1074))), 1u);
    EXPECT_EQ(real_bits(exact_number_to_real(power(-1023))), uint64_t{1} << 51);
    EXPECT_EQ(real_bits(exact_number_to_real(power(1023))), bits_of(std::ldexp(1.0, 1023)));
    // Exponents just outside the double range, on either side, answer one NaN pattern rather than
    // infinity or zero.
    for (int e : {1024, 5000, -1075, -3000})
        EXPECT_EQ(real_bits(exact_number_to_real(power(e))), 0x7ff9000000000000u) << e;
}

TEST(RealTest, AtomsAndTexts) {
    // The explicit length 9 is needed because the text contains zero bytes.
    EXPECT_EQ(term_atom_text(term_from_double(1.0)), std::string(" \0\0\0\0\0\0\xf0\x3f", 9));
    EXPECT_EQ(term_atom_text(real_atom_from_double(0.0)), std::string(" ") + std::string(8, '\0'));
    EXPECT_EQ(real_to_text(term_from_double(1.0)), "1.000000e+00");
    EXPECT_EQ(real_to_text(term_from_double(-0.25)), "-2.500000e-01");
    EXPECT_EQ(real_to_text(term_from_double(double_of(1))), "4.940656e-324");
    EXPECT_EQ(text_of(real_to_bracket_text(term_from_double(1.0))), "[1.000000e+00]");
    // A lone space passes, so this assertion does not establish that eight value bytes follow.
    term_assert_real(atom(" "));
    // The first argument is the raw exponent field with its bias of 1023, so 1023 leaves -1.0
    // unchanged and 0 clears 1.0 to an all-zero pattern.
    EXPECT_EQ(double_with_exponent(1023, -1.0), -1.0);
    EXPECT_EQ(bits_of(double_with_exponent(0, 1.0)), 0u);
    EXPECT_TRUE(double_is_finite_not_minus_zero(0.0));
    EXPECT_FALSE(double_is_finite_not_minus_zero(-0.0));
    EXPECT_FALSE(double_is_finite_not_minus_zero(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(double_is_nonzero(0.0));
    EXPECT_FALSE(double_is_nonzero(-0.0));
    EXPECT_TRUE(double_mantissa_bit(0, double_of(1)));
}

TEST(RealDeathTest, NonRealsEndTheProcess) {
    EXPECT_DEATH(term_assert_real(term_new_pair(atom(" "), atom(" "))),
                 "ASSERTION FAILED:real.cpp");
    EXPECT_DEATH(real_to_text(atom("5")), "ASSERTION FAILED");
    // The exponent field has 11 bits, so 2047 is its highest value; the mantissa bits run from 0
    // to 51.
    EXPECT_DEATH(double_with_exponent(2048, 1.0), "ASSERTION FAILED");
    EXPECT_DEATH(double_mantissa_bit(52, 1.0), "ASSERTION FAILED");
}

TEST(RealTest, ExactValues) {
    // Infinities, NaN and minus zero all become exact zero, so the conversion cannot be reversed
    // for them.
    struct Case {
        double d;
        const char* exact;
    } cases[] = {{1.0, "001"},
                 {-1.0, "000"},
                 {0.5, "002"},
                 {2.5, "006"},
                 {0.0, "00"},
                 {-0.0, "00"},
                 {std::numeric_limits<double>::infinity(), "00"},
                 {-std::numeric_limits<double>::infinity(), "00"},
                 {std::numeric_limits<double>::quiet_NaN(), "00"}};
    for (const Case& c : cases)
        EXPECT_EQ(text_of(real_to_exact_number(term_from_double(c.d))), c.exact) << c.d;
}

TEST(RealTest, DoublesSurviveTheTripThroughExactNumbers) {
    std::mt19937_64 rng(11);
    // The fixed patterns cover the subnormal edge, where 2^52 - 1 is the largest subnormal and
    // 2^52 the smallest normal pattern, and the largest finite values of both signs.
    std::vector<uint64_t> patterns = {1,
                                      2,
                                      3,
                                      (uint64_t{1} << 52) - 1,
                                      uint64_t{1} << 52,
                                      bits_of(std::numeric_limits<double>::max()),
                                      bits_of(-std::numeric_limits<double>::max()),
                                      bits_of(std::numeric_limits<double>::min()),
                                      bits_of(-std::numeric_limits<double>::denorm_min()),
                                      0};
    for (int i = 0; i < 3000; ++i) patterns.push_back(rng());
    for (uint64_t w : patterns) {
        double d = double_of(w);
        // Random patterns include NaNs, infinities and possibly minus zero, which do not survive
        // the trip.
        if (!double_is_finite_not_minus_zero(d)) continue;
        TermRef exact = real_to_exact_number(term_from_double(d));
        // Patterns are compared instead of doubles so that a single changed bit shows up.
        // Truncation costs nothing, as a double has at most 53 significant digits.
        ASSERT_EQ(real_bits(exact_number_to_real(exact)), w) << text_of(exact);
    }
}

}  // namespace
