// Decimal digit strings: the magnitudes of integers, and the schoolbook operations on them.
//
// The additive operations are plain digit loops. The product, the division and the power
// compute on nine-digit limbs instead, and then give each result the exact length that the
// digit-by-digit schoolbook method would have given it.
#include "numbers/decimal.h"

#include <algorithm>

#include "numbers/bignum.h"
#include "term/fail.h"

namespace {

int digit(const std::string& s, size_t i) {
    return i < s.size() ? s[i] - '0' : 0;
}

bool less_than(const std::string& a, const std::string& b, bool or_equal) {
    size_t n = std::max(a.size(), b.size());
    // The highest position that differs decides. Padding with '0' lets lengths differ: "21" (12)
    // is compared with "300" (3) as "210", and the middle digit settles it.
    for (size_t i = n; i-- > 0;) {
        char x = i < a.size() ? a[i] : '0';
        char y = i < b.size() ? b[i] : '0';
        if (x != y) return x < y;
    }
    return or_equal;
}

bool is_zero(const std::string& s) {
    for (size_t i = s.size(); i-- > 0;)
        if (s[i] != '0') return false;
    return true;
}

std::string add(const std::string& a, const std::string& b) {
    size_t n = std::max(a.size(), b.size());
    std::string r(n, '0');
    int carry = 0;
    for (size_t i = 0; i < n; ++i) {
        int s = digit(a, i) + digit(b, i) + carry;
        r[i] = char('0' + s % 10);
        carry = s >= 10;
    }
    // Two digits and a carry make at most 19, so the carry is never more than 1.
    if (carry) r.push_back('1');
    return r;
}

// The schoolbook product keeps the length of its longest row, the last, or of the value.
std::string mul(std::string a, std::string b) {
    // The shorter operand becomes the multiplier, with one row for each of its digits; its length
    // and top digit fix the result's length below.
    if (b.size() < a.size()) std::swap(a, b);
    // Must come before a.size() - 1, which would wrap around for an empty string.
    if (a.empty()) return std::string();
    DecimalLimbs lb = decimal_limbs_from_digits(b);
    DecimalLimbs product = decimal_limbs_mul(decimal_limbs_from_digits(a), lb);
    int top = digit(a, a.size() - 1);
    if (top < 0 || top > 9) top = 0;
    size_t last_row = decimal_limbs_digit_count(decimal_limbs_mul(DecimalLimbs{uint32_t(top)}, lb));
    // The last row starts at position a.size() - 1 and is as long as b, or one longer on a carry.
    // For "21" (12) times "340" (43) that is 1 + max(3, 2) = 4, so 516 comes out as "6150" with a
    // top zero.
    size_t row_length = a.size() - 1 + std::max(b.size(), last_row);
    return decimal_limbs_to_digits(product, row_length);
}

}  // namespace

char decimal_digit_char(int64_t i, std::string s) {
    // A negative i turns into a huge unsigned value and so reads as '0' too.
    return uint64_t(i) < s.size() ? s[size_t(i)] : '0';
}

int64_t decimal_digit_value(int64_t i, std::string s) {
    return decimal_digit_char(i, std::move(s)) - '0';
}

bool decimal_less(std::string a, std::string b) {
    return less_than(a, b, false);
}

bool decimal_less_equal(std::string a, std::string b) {
    return less_than(a, b, true);
}

bool decimal_is_zero(std::string s) {
    return is_zero(s);
}

bool decimal_is_one(std::string s) {
    return !s.empty() && s[0] == '1' && is_zero(s.substr(1));
}

bool decimal_is_even(std::string s) {
    if (s.empty()) return true;
    unsigned char v = static_cast<unsigned char>(s[0] - '0');
    return v == 0 || v == 2 || v == 4 || v == 6 || v == 8;
}

std::string decimal_add(std::string a, std::string b) {
    return add(a, b);
}

std::string decimal_sub(std::string a, std::string b) {
    // Given b <= a, any digits of b beyond the length of a are zeros and no borrow is left at the
    // end, so the loop over a alone is enough. "21" - "5" (12 - 5) gives "70".
    VOR_ASSERT(less_than(b, a, true));
    std::string r(a.size(), '0');
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = digit(a, i) - digit(b, i) - borrow;
        borrow = d < 0;
        r[i] = char('0' + (borrow ? d + 10 : d));
    }
    return r;
}

std::string decimal_mul_digit(int8_t d, std::string s) {
    VOR_ASSERT(d >= 0);
    VOR_ASSERT(d < 10);
    std::string r(s.size(), '0');
    int carry = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // At most 9 * 9 + 8 = 89, so the carry is one digit and a single push_back holds it.
        int x = digit(s, i) * d + carry;
        r[i] = char('0' + x % 10);
        carry = x / 10;
    }
    if (carry) r.push_back(char('0' + carry));
    return r;
}

std::string decimal_shift(std::string s, int64_t k) {
    if (k > 0) return std::string(size_t(k), '0') + s;
    if (k == 0) return s;
    // Adding 1 before negating avoids overflow for the lowest int64_t. Once the test has passed,
    // -k is below the length and can be negated directly. "543" (345) with k = -2 keeps "3"; with
    // k = -3 nothing is left.
    if (uint64_t(-(k + 1)) + 1 < s.size()) return s.substr(size_t(-k));
    return "0";
}

std::string decimal_mul(std::string a, std::string b) {
    return mul(std::move(a), std::move(b));
}

std::string decimal_divide(bool round_down, std::string a, std::string b) {
    DecimalLimbs divisor = decimal_limbs_from_digits(b);
    VOR_ASSERT(!divisor.empty());
    DecimalLimbs q, r;
    decimal_limbs_divmod(decimal_limbs_from_digits(a), divisor, &q, &r);
    std::string quotient = decimal_limbs_to_digits(q, 0);
    if (round_down || r.empty()) return quotient;
    // A quotient of zero is the empty string here, and add reads its missing digits as zeros, so 1
    // / 3 rounded up gives "1".
    return add("1", quotient);
}

std::string decimal_mod(std::string a, std::string b) {
    DecimalLimbs divisor = decimal_limbs_from_digits(b);
    VOR_ASSERT(!divisor.empty());
    DecimalLimbs r;
    decimal_limbs_divmod(decimal_limbs_from_digits(a), divisor, nullptr, &r);
    // The remainder is never larger than a, so the length of a has room for it.
    return decimal_limbs_to_digits(r, a.size());
}

std::string decimal_half(std::string s) {
    return decimal_divide(true, std::move(s), "2");
}

std::string decimal_pow(std::string base, std::string exponent) {
    // Must come first: a zero exponent has no top bit, and the subtraction that finds top would
    // wrap around.
    if (is_zero(exponent)) return "1";
    // The squaring visits the exponents e >> j from the top bit down; at the top it is one.
    BinaryWords e = binary_words_from_decimal_text(digits_to_number_text(exponent));
    uint64_t top = binary_words_bit_length(e) - 1;
    std::string h = base;
    // Starting from base accounts for the top bit; each lower bit squares, and a set bit
    // multiplies by base once more. Exponent 5 (101) goes base, base^2, then base^4 * base.
    // Exponent 1 skips the loop and returns base with its top zeros kept.
    for (uint64_t j = top; j-- > 0;) {
        std::string square = mul(h, h);
        h = binary_words_bit(e, j) ? mul(base, square) : square;
    }
    return h;
}

std::string digits_to_number_text(std::string s) {
    size_t top = s.size();
    while (top > 0 && s[top - 1] == '0') --top;
    if (top == 0) return "0";
    // Reading backwards from position top - 1 skips the top zeros and reverses the order: "0210"
    // has top = 3 and gives "120".
    std::string r(s.rbegin() + std::ptrdiff_t(s.size() - top), s.rend());
    return r;
}
