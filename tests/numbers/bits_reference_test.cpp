// The word-based bit-string arithmetic and code conversions against the bit-by-bit methods they
// replace: values and byte counts must agree for every input.
#include <gtest/gtest.h>

#include <random>

#include "numbers/arith.h"
#include "numbers/bits.h"
#include "test_terms.h"

namespace {

// The bit-by-bit methods, one bit at a time as the number formats define them.
namespace literal {

// Bit i is bit i % 8 of byte i / 8, lowest first. Past the last byte it reads as false, so callers
// can pair operands of different lengths without padding.
bool get(int64_t i, const std::string& s) {
    return size_t(i / 8) < s.size() &&
           ((static_cast<unsigned char>(s[size_t(i / 8)]) >> (i % 8)) & 1);
}

int64_t length(const std::string& s) {
    // Scans down from the top, so the result is the highest set bit's index plus one, and trailing
    // zero bytes do not count. The bytes 0, 1, 0 give 9; an empty or all-zero string gives 0.
    for (int64_t i = 8 * int64_t(s.size()); i-- > 0;)
        if (get(i, s)) return i + 1;
    return 0;
}

std::string add(const std::string& a, const std::string& b) {
    // One byte beyond the longer operand holds the last carry. The result is not trimmed, since
    // the tests compare byte counts too: two empty strings add up to one zero byte.
    size_t bytes = std::max(a.size(), b.size()) + 1;
    std::string r(bytes, '\0');
    int carry = 0;
    for (int64_t i = 0; i < 8 * int64_t(bytes); ++i) {
        int s = get(i, a) + get(i, b) + carry;
        bits_put(i, s & 1, r);
        carry = s >> 1;
    }
    EXPECT_EQ(carry, 0);
    return r;
}

std::string add_int(const std::string& a, int64_t k) {
    int64_t bl = 0;
    for (int64_t m = k; m; m /= 2) ++bl;
    // The size follows the significant bits here, not the bytes of a as in add. For 0xff plus 1, n
    // is 8 and the result has 8 / 8 + 1 = 2 bytes, with bit n left for the carry.
    int64_t n = std::max(length(a), bl);
    std::string r(size_t(n / 8 + 1), '\0');
    int carry = 0;
    for (int64_t i = 0; i <= n; ++i) {
        // The test i < 63 comes first so that k is not shifted by its full width or more when a is
        // long.
        int s = get(i, a) + (i < 63 && ((k >> i) & 1)) + carry;
        bits_put(i, s & 1, r);
        carry = s >> 1;
    }
    EXPECT_EQ(carry, 0);
    return r;
}

std::string shift_left(int64_t k, const std::string& s) {
    std::string r;
    // Zero bits are written too, because bits_put grows the string even for false and the byte
    // count must come out as k + 8 * size bits rounded up. 0x81 shifted by 9 fills 17 bits, so 3
    // bytes: 0, 2, 1.
    for (int64_t i = 0; i < 8 * int64_t(s.size()); ++i) bits_put(k + i, get(i, s), r);
    return r;
}

std::string mul_int(const std::string& a, int64_t k) {
    std::string r;
    // Shift and add from the lowest bit of a non-negative k. Each add lengthens the result, so the
    // order settles the byte count: 3 times 5 passes through 3, 0 and ends as 15, 0, 0. A zero k
    // leaves the string empty.
    for (int i = 0; i <= 62; ++i)
        if ((k >> i) & 1) r = add(r, shift_left(i, a));
    return r;
}

std::string div_small(const std::string& a, int64_t d) {
    std::string q(a.size(), '\0');
    unsigned __int128 r = 0;
    for (int64_t i = 8 * int64_t(a.size()); i-- > 0;) {
        // Long division from the top bit. r is below d before each step, so 2 * r + 1 is below 2 *
        // d and one subtraction is enough. The quotient keeps the byte count of a.
        r = 2 * r + get(i, a);
        if (r >= uint64_t(d)) {
            bits_put(i, true, q);
            r -= uint64_t(d);
        }
    }
    return q;
}

int64_t mod10(const std::string& a) {
    int64_t r = 0;
    for (int64_t i = 8 * int64_t(a.size()); i-- > 0;) {
        r = 2 * r + get(i, a);
        if (r >= 10) r -= 10;
    }
    return r;
}

std::string concat(const std::string& a, const std::string& b) {
    std::string r = a;
    // The highest set bit of a sequence ends it and is no data. b's first data bit overwrites that
    // bit of a, and a new end bit is set above it: 0x03 with 0x02 goes from binary 11 to 01, then
    // to 101. An empty b, 0x01, leaves a unchanged.
    int64_t top = length(a) - 1;
    for (int64_t i = 0; i < length(b) - 1; ++i) {
        bits_put(top, get(i, b), r);
        bits_put(++top, true, r);
    }
    return r;
}

std::string trim(std::string s) {
    while (!s.empty() && s.back() == 0) s.pop_back();
    return s;
}

bool is_zero(const std::string& s) {
    return length(s) == 0;
}

std::string read_n(const std::string& digits) {
    std::string n;
    for (char c : digits) {
        // The cast keeps bytes above 127 positive. A byte below '0' counts as 0, and one above '9'
        // as its code minus 48, so "1x" reads as 10 + 72 = 82.
        int v = int(static_cast<unsigned char>(c)) - 48;
        n = add_int(mul_int(n, 10), v < 0 ? 0 : v);
    }
    return n;
}

// Integers become 4n + 3, or 4n + 1 with a leading "0" as the sign: "5" gives 23 and "05" gives
// 21. Texts starting with "00" have a clear bit 0; k further zeros put a marker at bit k + 1, and
// the number's bits follow it. "0001" has k = 1, so bits 2 and 3 are set, which makes 12.
std::string text_to_code(const std::string& text) {
    if (text == "0") return "\x03";
    if (text == "00") return "\x02";
    if (text[0] == '0' && text[1] == '0') {
        size_t k = 0;
        while (2 + k < text.size() && text[2 + k] == '0') ++k;
        std::string v;
        bits_put(int64_t(k) + 1, true, v);
        if (2 + k == text.size()) return v;
        std::string n = read_n(text.substr(2 + k));
        for (int64_t i = 0; i < length(n); ++i) bits_put(int64_t(k) + 2 + i, get(i, n), v);
        return trim(v);
    }
    bool negative = text[0] == '0';
    std::string v = add_int(mul_int(read_n(negative ? text.substr(1) : text), 4), 3);
    // Adding 3 to a multiple of 4 set both low bits, so clearing bit 1 turns 4n + 3 into 4n + 1
    // without touching n.
    if (negative) bits_put(1, false, v);
    return trim(v);
}

std::string decimal(std::string m) {
    std::string digits;
    // The body runs before the test so that zero still yields the digit "0". Digits come out
    // lowest first, hence the insertion at the front.
    do {
        digits.insert(digits.begin(), char('0' + mod10(m)));
        m = div_small(m, 10);
    } while (!is_zero(m));
    return digits;
}

std::string code_to_text(std::string v) {
    v = trim(v);
    if (v == "\x02") return "00";
    if (v == "\x03") return "0";
    int64_t size = length(v) - 1;
    if (get(0, v)) {
        std::string text = get(1, v) ? "" : "0";
        return text += decimal(div_small(v, 4));
    }
    // Bit 0 is clear here and v is not zero, so the scan stops at the marker bit at the latest at
    // the top bit. For 42, binary 101010, p is 1 and the bits above it are 10, giving "0010".
    int64_t p = 1;
    while (!get(p, v)) ++p;
    std::string text = "00" + std::string(size_t(p - 1), '0');
    if (p < size) {
        std::string rest = v;
        // p + 1 halvings drop the zeros and the marker, leaving the number alone.
        for (int64_t i = 0; i <= p; ++i) rest = div_small(rest, 2);
        text += decimal(rest);
    }
    return text;
}

// The product written digit by digit into a text of len(ta) + len(tb) characters.
std::string product_text(std::string ta, std::string tb) {
    bool na = ta != "0" && ta[0] == '0', nb = tb != "0" && tb[0] == '0';
    if (ta == "0" || tb == "0") return "0";
    if (na) ta.erase(0, 1);
    if (nb) tb.erase(0, 1);
    bool negative = na != nb;
    size_t n = ta.size() + tb.size() + (negative ? 1 : 0);
    std::string r(n, '0');
    for (size_t i = 0; i < ta.size(); ++i) {
        int da = ta[ta.size() - 1 - i] - '0', carry = 0;
        for (size_t j = 0; j < tb.size(); ++j) {
            int db = tb[tb.size() - 1 - j] - '0';
            // At most 9 + 81 + 8 = 98, so the carry stays a single digit.
            int s = (r[n - 1 - i - j] - '0') + da * db + carry;
            r[n - 1 - i - j] = char('0' + s % 10);
            carry = s / 10;
        }
        // Earlier rows end to the right of this place, so the carry is stored, not added.
        r[n - 1 - i - tb.size()] = char('0' + carry);
    }
    // Without leading zeros in the factors, the product is at most one digit short of the full
    // width. 2 times 3 gives "06" and loses one zero; with a sign it is "006" and becomes "06".
    if (r[negative ? 1 : 0] == '0') r.erase(0, 1);
    return r;
}

}  // namespace literal

std::string random_bytes(std::mt19937_64& rng, size_t max_length) {
    std::string s(rng() % (max_length + 1), '\0');
    // Extra zero bytes make zero runs and zero top bytes common, where byte counts are easiest to
    // get wrong.
    for (char& c : s) c = char(rng() % 4 == 0 ? 0 : rng());
    return s;
}

std::string random_normalized(std::mt19937_64& rng, size_t max_length) {
    std::string s = random_bytes(rng, max_length);
    // A non-zero last byte holds the end bit, which makes the string a normalized sequence.
    s.push_back(char(1 + rng() % 255));
    return s;
}

std::string random_text(std::mt19937_64& rng, size_t max_digits) {
    static const char* const prefixes[] = {"", "0", "00", "000", "00000"};
    std::string prefix = prefixes[rng() % 5];
    std::string digits;
    size_t n = rng() % (max_digits + 1);
    for (size_t i = 0; i < n; ++i) digits.push_back(char('0' + rng() % 10));
    // The digits must not begin with "0", or the prefix would no longer settle which form the text
    // has.
    if (!digits.empty() && digits[0] == '0') digits[0] = '7';
    std::string text = prefix + digits;
    return text.empty() ? "0" : text;
}

TEST(BitsReferenceTest, ArithmeticMatchesBitByBitMethods) {
    std::mt19937_64 rng(3);
    for (int i = 0; i < 2000; ++i) {
        std::string a = random_bytes(rng, 12), b = random_bytes(rng, 12);
        // The random shift of 1 to 63 spreads k over all magnitudes and keeps it non-negative; d
        // gets one more so that it is not zero.
        int64_t k = int64_t(rng() >> (1 + rng() % 63));
        int64_t d = 1 + int64_t(rng() >> (1 + rng() % 63));
        int64_t shift = int64_t(rng() % 40);
        ASSERT_EQ(bits_add(a, b), literal::add(a, b));
        ASSERT_EQ(bits_add_int(a, k), literal::add_int(a, k)) << k;
        ASSERT_EQ(bits_mul_int(a, k), literal::mul_int(a, k)) << k;
        ASSERT_EQ(bits_shift_left(shift, a), literal::shift_left(shift, a));
        ASSERT_EQ(bits_div_small(a, d), literal::div_small(a, d)) << d;
        ASSERT_EQ(bits_mod10(a), literal::mod10(a));
        std::string v = random_normalized(rng, 6), w = random_normalized(rng, 6);
        ASSERT_EQ(bits_concat(v, w), literal::concat(v, w));
    }
}

TEST(BitsReferenceTest, TextsAndCodesMatchBitByBitMethods) {
    std::mt19937_64 rng(4);
    for (int i = 0; i < 1500; ++i) {
        std::string text = random_text(rng, 45);
        std::string code = literal::text_to_code(text);
        ASSERT_EQ(decimal_text_to_bits(text), code) << text;
        ASSERT_EQ(bits_to_number_text(code), text) << text;
        // Codes with trailing zero bytes have the same text.
        ASSERT_EQ(bits_to_number_text(code + std::string(rng() % 3, '\0')), text);
        // Every code but the empty sequence has its text, and the text gives the code back.
        std::string v = random_normalized(rng, 10);
        // 0x01 is the empty sequence, on which bits_to_number_text ends the process.
        if (v == "\x01") continue;
        std::string t = literal::code_to_text(v);
        ASSERT_EQ(bits_to_number_text(v), t);
        ASSERT_EQ(decimal_text_to_bits(t), v) << t;
    }
    // Bytes that are no digit still read as their code minus 48, or 0.
    for (const char* text : {"0x", "1x", "00x", "000\x01", "7\xff", "0\x01", "5 "})
        EXPECT_EQ(decimal_text_to_bits(text), literal::text_to_code(text)) << text;
}

TEST(BitsReferenceTest, ProductsMatchTheDigitByDigitText) {
    std::mt19937_64 rng(6);
    for (int i = 0; i < 1500; ++i) {
        // An integer text: "0", or digits without a leading zero, signed by a leading "0".
        auto operand = [&] {
            std::string t = random_text(rng, i < 1000 ? 20 : 80);
            // For a text of zeros the search finds nothing and erase empties the text, which then
            // becomes "0". No signed zero reaches the product.
            t.erase(0, t.find_first_not_of('0'));
            if (t.empty()) return std::string("0");
            return rng() % 2 ? "0" + t : t;
        };
        std::string a = operand(), b = operand();
        ASSERT_EQ(text_of(number_mul(atom(a), atom(b))), literal::product_text(a, b))
            << a << " * " << b;
    }
}

}  // namespace
