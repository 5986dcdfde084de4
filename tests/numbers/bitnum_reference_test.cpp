// The word-at-a-time BitNumber arithmetic against the digit-at-a-time form it replaced: every
// string, byte counts included, and every atom must agree, for random operands of many sizes
// (short ones, ones across the long-product crossovers, both signs, zero, trailing zero bytes).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "numbers/bignum.h"
#include "numbers/bitnum.h"
#include "numbers/bits.h"
#include "numbers/exact.h"
#include "test_terms.h"

namespace {

// The digit-at-a-time form: a magnitude taken apart into M / 2^F one bit position at a time,
// a shift-and-add product, and the digits written back one at a time.
namespace literal {

bool bit_at(const std::string& s, uint64_t p) {
    return p / 8 < s.size() && ((static_cast<unsigned char>(s[size_t(p / 8)]) >> (p % 8)) & 1);
}

void set_bit(std::string& s, uint64_t p) {
    if (s.size() <= p / 8) s.resize(size_t(p / 8) + 1, '\0');
    s[size_t(p / 8)] = char(static_cast<unsigned char>(s[size_t(p / 8)]) | (1u << (p % 8)));
}

struct Fixed {
    BinaryWords m;
    uint64_t f = 0;
};

Fixed decode(const std::string& s) {
    uint64_t positions = 8 * uint64_t(s.size());
    uint64_t f = 0;
    for (uint64_t p = 2; p < positions; p += 2)
        if (bit_at(s, p)) f = p / 2;
    Fixed x;
    x.f = f;
    x.m.assign(size_t((positions / 2 + f) / 64 + 1), 0);
    for (uint64_t p = 1; p < positions; ++p) {
        if (!bit_at(s, p)) continue;
        uint64_t j = (p & 1) ? (p - 1) / 2 + f : f - p / 2;
        x.m[size_t(j / 64)] |= uint64_t{1} << (j % 64);
    }
    while (!x.m.empty() && x.m.back() == 0) x.m.pop_back();
    return x;
}

std::string encode(bool sign, const Fixed& x) {
    std::string s(1, sign ? '\x01' : '\x00');
    uint64_t bits = binary_words_bit_length(x.m);
    for (uint64_t j = 0; j < bits; ++j)
        if (binary_words_bit(x.m, j)) set_bit(s, j >= x.f ? 2 * (j - x.f) + 1 : 2 * (x.f - j));
    return s;
}

// The shift-and-add product, one set bit of a at a time.
BinaryWords mul(const BinaryWords& a, const BinaryWords& b) {
    BinaryWords r;
    for (uint64_t i = 0; i < binary_words_bit_length(a); ++i)
        if (binary_words_bit(a, i)) r = binary_words_add(r, binary_words_shift_left(b, i));
    return r;
}

bool no_digit(const std::string& s) {
    for (uint64_t p = 1; p < 8 * uint64_t(s.size()); ++p)
        if (bit_at(s, p)) return false;
    return true;
}

std::string magnitude_mul(const std::string& a, const std::string& b) {
    if (no_digit(a) || no_digit(b)) return std::string(1, '\x01');
    Fixed x = decode(a), y = decode(b);
    x.m = mul(x.m, y.m);
    x.f += y.f;
    return encode(true, x);
}

// The sum, difference and order digit by digit over the exponents, lowest first (highest first
// for the order), each digit read and written at its own position.
uint64_t pos(int64_t e) {
    return e >= 0 ? 2 * uint64_t(e) + 1 : 2 * uint64_t(-e);
}

int digit(const std::string& s, int64_t e) {
    return bit_at(s, pos(e));
}

int64_t span(const std::string& a, const std::string& b) {
    return 4 * int64_t(std::max(a.size(), b.size()));
}

std::string magnitude_add(const std::string& a, const std::string& b) {
    if (no_digit(a)) return b;
    if (no_digit(b)) return a;
    std::string r(1, '\x01');
    int carry = 0;
    for (int64_t e = 1 - span(a, b); e < span(a, b); ++e) {
        int d = digit(a, e) + digit(b, e) + carry;
        if (d & 1) set_bit(r, pos(e));
        carry = d >> 1;
    }
    if (carry) set_bit(r, pos(span(a, b)));
    return r;
}

std::string magnitude_sub(const std::string& a, const std::string& b) {
    std::string r(1, '\x01');
    int borrow = 0;
    for (int64_t e = 1 - span(a, b); e < span(a, b); ++e) {
        int d = digit(a, e) - digit(b, e) - borrow;
        if (d & 1) set_bit(r, pos(e));
        borrow = d < 0;
    }
    return r;
}

int compare(const std::string& a, const std::string& b) {
    for (int64_t e = span(a, b) - 1; e > -span(a, b); --e)
        if (digit(a, e) != digit(b, e)) return digit(b, e) ? -1 : 1;
    return 0;
}

std::string shift(const std::string& s, int64_t k) {
    Fixed x = decode(s);
    if (k >= 0 && uint64_t(k) <= x.f) {
        x.f -= uint64_t(k);
    } else if (k >= 0) {
        x.m = binary_words_shift_left(x.m, uint64_t(k) - x.f);
        x.f = 0;
    } else {
        x.f += uint64_t(-k);
    }
    return encode(true, x);
}

int64_t top_exponent(const std::string& s) {
    uint64_t positions = 8 * uint64_t(s.size());
    for (uint64_t p = (positions - 1) | 1; p >= 1; p -= 2) {
        if (p < positions && bit_at(s, p)) return int64_t((p - 1) / 2);
        if (p == 1) break;
    }
    for (uint64_t p = 2; p < positions; p += 2)
        if (bit_at(s, p)) return -int64_t(p / 2);
    return 0;
}

// The atom text of a BitNumber: the code 2S by the shift-and-add product by two, written out by
// the text rules of codes with the schoolbook conversion to decimal.
std::string term_text(const std::string& s) {
    BinaryWords v = binary_words_from_bytes(bits_mul_int(s, 2));
    uint64_t p = binary_words_lowest_bit(v);
    std::string text(size_t(p + 1), '0');
    if (p + 1 < binary_words_bit_length(v))
        text += binary_words_to_decimal_text_schoolbook(binary_words_shift_right(v, p + 1));
    return text;
}

}  // namespace literal

// A random BitNumber of about n bytes: random digits, a random sign, sometimes no whole or no
// fraction digit, sometimes trailing zero bytes.
std::string random_bitnum(std::mt19937_64& rng, size_t n, bool sign) {
    std::string s(n, '\0');
    for (char& c : s) c = char(rng());
    switch (rng() % 6) {
        case 0:
            for (char& c : s) c = char(c & 0xab);  // whole digits only
            break;
        case 1:
            for (char& c : s) c = char(c & 0x55);  // fraction digits only
            break;
        case 2: s.append(rng() % 3 + 1, '\0'); break;
        default: break;
    }
    s[0] = char((s[0] & 0xfe) | (sign ? 1 : 0));
    // Zero is non-negative: no operation makes a zero with its sign bit clear.
    if (literal::no_digit(s)) s[0] = char(s[0] | 1);
    return s;
}

std::string magnitude(std::string s) {
    s[0] = char(s[0] | 1);
    return s;
}

// Byte sizes around the word boundaries and well past the long-product crossovers.
const size_t kSizes[] = {1,  2,  3,   7,   8,   9,   15,  16,  17,   31,   33,   63,
                         64, 65, 127, 200, 256, 400, 513, 800, 1100, 1500, 2600, 4100};

// Every magnitude operation of a and b, and the shift of a by k, against the literal forms.
void check_magnitudes(const std::string& a, const std::string& b, int64_t k) {
    EXPECT_EQ(bitnum_magnitude_mul(a, b), literal::magnitude_mul(a, b));
    EXPECT_EQ(bitnum_magnitude_mul(a, a), literal::magnitude_mul(a, a));
    EXPECT_EQ(bitnum_magnitude_add(a, b), literal::magnitude_add(a, b));
    int order = literal::compare(a, b);
    EXPECT_EQ(bitnum_magnitude_less(a, b), order < 0);
    EXPECT_EQ(bitnum_magnitude_less_equal(a, b), order <= 0);
    if (order >= 0)
        EXPECT_EQ(bitnum_magnitude_sub(a, b), literal::magnitude_sub(a, b));
    else
        EXPECT_EQ(bitnum_magnitude_sub(b, a), literal::magnitude_sub(b, a));
    EXPECT_EQ(bitnum_shift(a, k), literal::shift(a, k));
    if (!literal::no_digit(a)) {
        EXPECT_EQ(bitnum_top_exponent(a), literal::top_exponent(a));
    }
    EXPECT_EQ(text_of(bitnum_to_term(a)), literal::term_text(a));
    std::string ta = literal::term_text(a), tb = literal::term_text(b);
    EXPECT_EQ(text_of(exact_number_mul(atom(ta), atom(tb))),
              literal::term_text(literal::magnitude_mul(a, b)));
}

TEST(BitnumReferenceTest, MagnitudeArithmeticMatchesDigitForDigit) {
    std::mt19937_64 rng(27);
    for (size_t na : kSizes) {
        for (int round = 0; round < 3; ++round) {
            size_t nb = kSizes[rng() % std::size(kSizes)];
            std::string a = random_bitnum(rng, na, true), b = random_bitnum(rng, nb, true);
            SCOPED_TRACE(testing::Message() << na << " and " << nb << " bytes");
            check_magnitudes(a, b, int64_t(rng() % 400) - 200);
        }
    }
}

// Numbers whose whole part or fraction digits just fit, or just miss, the one-word forms: top
// digits at 2^31 and 2^32, lowest at 2^-32 and 2^-33, and the word boundaries of the string.
TEST(BitnumReferenceTest, NumbersAtTheOneWordEdgesMatch) {
    std::vector<std::string> edges;
    for (int64_t high : {-1, 0, 1, 30, 31, 32, 33, 62, 63, 64}) {
        for (int64_t low : {0, -1, -31, -32, -33, -34}) {
            std::string s(1, '\x01');
            for (int64_t e : {high, low, (high + low) / 2})
                literal::set_bit(s, e >= 0 ? 2 * uint64_t(e) + 1 : 2 * uint64_t(-e));
            edges.push_back(s);
        }
    }
    for (const std::string& a : edges)
        for (size_t j = 0; j < edges.size(); j += 7) check_magnitudes(a, edges[j], int64_t(j) - 30);
}

TEST(BitnumReferenceTest, SignedProductsAndExactAtomsMatch) {
    std::mt19937_64 rng(2027);
    for (size_t na : kSizes) {
        size_t nb = kSizes[rng() % std::size(kSizes)];
        for (int signs = 0; signs < 4; ++signs) {
            std::string a = random_bitnum(rng, na, signs & 1);
            std::string b = random_bitnum(rng, nb, signs & 2);
            SCOPED_TRACE(testing::Message() << na << " and " << nb << " bytes, signs " << signs);
            std::string product = literal::magnitude_mul(magnitude(a), magnitude(b));
            bool positive = (signs & 1) == ((signs >> 1) & 1);
            if (!positive && product != "\x01") product[0] = char(product[0] & 0xfe);
            EXPECT_EQ(bitnum_mul(a, b), product);
            std::string ta = literal::term_text(a), tb = literal::term_text(b);
            EXPECT_EQ(text_of(exact_number_mul(atom(ta), atom(tb))), literal::term_text(product));
            EXPECT_EQ(bits_trim(exact_number_to_bitnum(atom(ta))), bits_trim(a));
        }
    }
    // Zero of either operand, in every form, is the exact zero.
    std::string a = random_bitnum(rng, 300, false);
    EXPECT_EQ(bitnum_mul(a, "\x01"), "\x01");
    EXPECT_EQ(bitnum_mul(std::string("\x01\x00\x00", 3), a), "\x01");
    EXPECT_EQ(text_of(exact_number_mul(atom("00"), atom(literal::term_text(a)))), "00");
}

TEST(BitnumReferenceTest, RemaindersOfLongOperandsMatch) {
    std::mt19937_64 rng(7);
    for (size_t na : {1, 9, 64, 300, 1500}) {
        for (size_t nb : {1, 5, 40, 300}) {
            std::string a = random_bitnum(rng, na, true), b = random_bitnum(rng, nb, true);
            if (literal::no_digit(b)) continue;
            // The remainder of a by b is a - q b for the largest whole q that keeps it >= 0.
            literal::Fixed x = literal::decode(a), y = literal::decode(b);
            uint64_t f = std::max(x.f, y.f);
            BinaryWords u = binary_words_shift_left(x.m, f - x.f);
            BinaryWords v = binary_words_shift_left(y.m, f - y.f);
            literal::Fixed r{binary_words_mod_schoolbook(u, v), f};
            EXPECT_EQ(bitnum_magnitude_mod(true, a, b), literal::encode(true, r));
            // Of opposite signs, what is left up to the next multiple.
            literal::Fixed rest{binary_words_sub(v, r.m), f};
            EXPECT_EQ(bitnum_magnitude_mod(false, a, b),
                      r.m.empty() ? std::string(1, '\x01') : literal::encode(true, rest));
        }
    }
}

// Operands far past the long-product crossovers, where GMP changes method, against the
// schoolbook product of the same digits.
TEST(BitnumReferenceTest, ProductsOfVeryLongOperandsMatch) {
    std::mt19937_64 rng(99);
    for (size_t n : {20000, 70000}) {
        std::string a = random_bitnum(rng, n, true), b = random_bitnum(rng, n + 999, false);
        literal::Fixed x = literal::decode(a), y = literal::decode(b);
        literal::Fixed p{binary_words_mul_schoolbook(x.m, y.m), x.f + y.f};
        std::string product = literal::encode(false, p);
        EXPECT_EQ(bitnum_mul(a, b), product) << n;
        EXPECT_EQ(text_of(exact_number_mul(atom(text_of(bitnum_to_term(a))),
                                           atom(text_of(bitnum_to_term(b))))),
                  bits_to_number_text(bits_mul_int(product, 2)));
    }
}

// Powers on words against the chain of products of atoms they replace, for bases of both signs
// and many lengths, in atom and bit-list form.
TEST(BitnumReferenceTest, PowersMatchTheirChainsOfProducts) {
    std::mt19937_64 rng(11);
    for (size_t n : {1, 2, 9, 70, 600}) {
        for (bool sign : {true, false}) {
            std::string text = literal::term_text(random_bitnum(rng, n, sign));
            for (uint64_t e : {2, 3, 5, 12, 33}) {
                TermRef chain = atom(text);
                for (int bit = 63 - __builtin_clzll(e); bit-- > 0;) {
                    chain = exact_number_mul(chain, chain);
                    if ((e >> bit) & 1) chain = exact_number_mul(chain, atom(text));
                }
                EXPECT_EQ(text_of(exact_number_pow(atom(text), BinaryWords{e}, UINT64_MAX)),
                          text_of(chain))
                    << n << " " << e;
            }
        }
    }
    // The first power is the base itself, whatever its form.
    TermRef list = cell("H", cell("K", atom("K")));
    EXPECT_EQ(exact_number_pow(list, BinaryWords{1}, UINT64_MAX).get(), list.get());
    EXPECT_EQ(text_of(exact_number_pow(list, BinaryWords{3}, UINT64_MAX)), "001");
    // A power whose working memory would not fit is refused.
    EXPECT_EQ(text_of(exact_number_pow(atom("0021"), BinaryWords{1000}, 2000)), "Z");
    EXPECT_NE(text_of(exact_number_pow(atom("0021"), BinaryWords{1000}, 100000)), "Z");
    // A power of one half keeps one word of digits but needs two code bits per fraction digit.
    EXPECT_EQ(text_of(exact_number_pow(atom("002"), BinaryWords{1000000}, 100000)), "Z");
    EXPECT_NE(text_of(exact_number_pow(atom("002"), BinaryWords{1000}, 100000)), "Z");
}

}  // namespace
