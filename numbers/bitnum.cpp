// Exact signed dyadic fractions (BitNumbers) and their arithmetic.
//
// The arithmetic takes a magnitude apart into a binary integer M and a count F of fraction
// digits, its value being M / 2^F, computes on machine words, and interleaves the digits back.
#include "numbers/bitnum.h"

#include <algorithm>

#include "numbers/bignum.h"
#include "numbers/bits.h"
#include "term/fail.h"

namespace {

// Position 0 holds the sign, 1 for non-negative. Odd position 2e + 1 holds the digit of 2^e, and
// even position 2k from 2 up holds the digit of 2^-k. Positions past the end read as 0.
bool bit_at(const std::string& s, uint64_t p) {
    return p / 8 < s.size() && ((static_cast<unsigned char>(s[size_t(p / 8)]) >> (p % 8)) & 1);
}

void set_bit(std::string& s, uint64_t p) {
    if (s.size() <= p / 8) s.resize(size_t(p / 8) + 1, '\0');
    s[size_t(p / 8)] = char(static_cast<unsigned char>(s[size_t(p / 8)]) | (1u << (p % 8)));
}

// The mask leaves the sign bit out of the test, and zero bytes at the end make no difference, so
// padded strings are still recognised.
bool no_digit(const std::string& s) {
    if (s.empty()) return true;
    if (static_cast<unsigned char>(s[0]) & 0xfe) return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] != 0) return false;
    return true;
}

bool sign_of(const std::string& s) {
    return bit_at(s, 0);
}

// Requires the sign bit to be set as well; the functions below return zero as the single byte
// 0x01.
bool is_zero(const std::string& s) {
    return sign_of(s) && no_digit(s);
}

// A magnitude as M / 2^F.
struct Fixed {
    BinaryWords m;
    uint64_t f = 0;
};

// For 2.5 the string is the byte 0x0d: sign, 2^-1 at position 2 and 2^1 at position 3. F is 1, the
// digits land at bits 0 and 2 of M, and M / 2^F = 5 / 2.
Fixed decode(const std::string& s) {
    uint64_t positions = 8 * uint64_t(s.size());
    uint64_t f = 0;
    // The last set even position wins, so F is just large enough for the lowest fraction digit
    // present.
    for (uint64_t p = 2; p < positions; p += 2)
        if (bit_at(s, p)) f = p / 2;
    Fixed x;
    x.f = f;
    // The highest possible digit lands at bit positions / 2 - 1 + f, so this count covers every
    // index used below.
    uint64_t words = (positions / 2 + f) / 64 + 1;
    x.m.assign(size_t(words), 0);
    for (uint64_t p = 1; p < positions; ++p) {
        if (!bit_at(s, p)) continue;
        // Digit of 2^e lands at bit e + f of M.
        uint64_t j = (p & 1) ? (p - 1) / 2 + f : f - p / 2;
        x.m[size_t(j / 64)] |= uint64_t{1} << (j % 64);
    }
    while (!x.m.empty() && x.m.back() == 0) x.m.pop_back();
    return x;
}

// The inverse of decode: M = 5 with F = 1 becomes 0x0d again. Only set bits lengthen the string,
// so the result has no zero bytes at its end beyond the first byte, and M = 0 gives just the sign
// byte.
std::string encode(bool sign, const Fixed& x) {
    std::string s(1, sign ? '\x01' : '\x00');
    uint64_t bits = binary_words_bit_length(x.m);
    for (uint64_t j = 0; j < bits; ++j) {
        if (!binary_words_bit(x.m, j)) continue;
        uint64_t p = j >= x.f ? 2 * (j - x.f) + 1 : 2 * (x.f - j);
        set_bit(s, p);
    }
    return s;
}

// Both magnitudes over the larger fraction count.
void align(Fixed& a, Fixed& b) {
    // Shifting M up by the difference keeps the value: 3 / 2 beside 1 / 4 becomes 6 / 4, after
    // which the integers can be added, subtracted or compared directly.
    if (a.f < b.f) {
        a.m = binary_words_shift_left(a.m, b.f - a.f);
        a.f = b.f;
    } else if (b.f < a.f) {
        b.m = binary_words_shift_left(b.m, a.f - b.f);
        b.f = a.f;
    }
}

int compare_magnitudes(const std::string& a, const std::string& b) {
    Fixed x = decode(a), y = decode(b);
    align(x, y);
    return binary_words_compare(x.m, y.m);
}

// An empty string first gains a byte, as there would otherwise be no place for the sign.
std::string with_sign_bit(std::string s, bool sign) {
    if (s.empty()) s.push_back('\0');
    s[0] = char((static_cast<unsigned char>(s[0]) & 0xfe) | (sign ? 1 : 0));
    return s;
}

std::string absolute(std::string s) {
    return with_sign_bit(std::move(s), true);
}

const char kTracePath[] = "/tmp/both.bug";

}  // namespace

bool bitnum_sign(std::string s) {
    return sign_of(s);
}

bool bitnum_digit(int64_t e, std::string s) {
    uint64_t positions = 8 * uint64_t(s.size());
    // The range test comes before the multiplication by two, so a huge exponent cannot wrap round
    // to a valid position.
    if (e >= 0) return uint64_t(e) < positions / 2 && bit_at(s, 2 * uint64_t(e) + 1);
    uint64_t k = 0 - uint64_t(e);
    return k < positions / 2 + 1 && bit_at(s, 2 * k);
}

bool bitnum_is_zero(std::string s) {
    return is_zero(s);
}

void bitnum_assert_nonnegative(std::string s) {
    VOR_ASSERT(sign_of(s));
}

bool bitnum_magnitude_is_zero(std::string s) {
    VOR_ASSERT(sign_of(s));
    return no_digit(s);
}

int64_t bitnum_top_exponent(std::string s) {
    VOR_ASSERT(sign_of(s));
    VOR_ASSERT(!no_digit(s));
    uint64_t positions = 8 * uint64_t(s.size());
    for (uint64_t p = (positions - 1) | 1; p >= 1; p -= 2) {
        if (p < positions && bit_at(s, p)) return int64_t((p - 1) / 2);
        // The counter is unsigned, so stepping down from 1 would wrap to a huge value instead of
        // ending the loop.
        if (p == 1) break;
    }
    for (uint64_t p = 2; p < positions; p += 2)
        if (bit_at(s, p)) return -int64_t(p / 2);
    VOR_ASSERT(false);
    return 0;
}

// Zero is answered separately so that its sign bit is not cleared.
std::string bitnum_negate(std::string s) {
    if (is_zero(s)) return std::string(1, '\x01');
    return with_sign_bit(s, !sign_of(s));
}

std::string bitnum_with_sign(bool sign, std::string s) {
    if (is_zero(s)) return std::string(1, '\x01');
    return with_sign_bit(std::move(s), sign);
}

// Multiplies the magnitude by 2^k; the sign of s is not carried over. Moving the binary point by
// lowering F costs no shift until F runs out, and a negative k only raises F.
std::string bitnum_shift(std::string s, int64_t k) {
    Fixed x = decode(s);
    if (k >= 0) {
        uint64_t up = uint64_t(k);
        if (up <= x.f) {
            x.f -= up;
        } else {
            x.m = binary_words_shift_left(x.m, up - x.f);
            x.f = 0;
        }
    } else {
        x.f += 0 - uint64_t(k);
    }
    return encode(true, x);
}

std::string bitnum_magnitude_add(std::string a, std::string b) {
    VOR_ASSERT(sign_of(a) && sign_of(b));
    if (no_digit(a)) return b;
    if (no_digit(b)) return a;
    Fixed x = decode(a), y = decode(b);
    align(x, y);
    x.m = binary_words_add(x.m, y.m);
    return encode(true, x);
}

std::string bitnum_magnitude_sub(std::string x, std::string y) {
    VOR_ASSERT(sign_of(x) && sign_of(y));
    Fixed a = decode(x), b = decode(y);
    align(a, b);
    VOR_ASSERT(binary_words_compare(b.m, a.m) <= 0);
    a.m = binary_words_sub(a.m, b.m);
    return encode(true, a);
}

// The fraction counts add without alignment: 1.5 * 1.5 is 3 * 3 = 9 with F = 2, which is 2.25.
std::string bitnum_magnitude_mul(std::string a, std::string b) {
    VOR_ASSERT(sign_of(a) && sign_of(b));
    if (no_digit(a) || no_digit(b)) return std::string(1, '\x01');
    Fixed x = decode(a), y = decode(b);
    x.m = binary_words_mul(x.m, y.m);
    x.f += y.f;
    return encode(true, x);
}

bool bitnum_magnitude_less(std::string a, std::string b) {
    return compare_magnitudes(a, b) < 0;
}

bool bitnum_magnitude_less_equal(std::string a, std::string b) {
    return compare_magnitudes(a, b) <= 0;
}

// Over a shared F the integer remainder is also the fraction's remainder. For 2.75 and 1, M is 11
// and 4 with F = 2: equal signs give 3 / 4, and differing signs give (4 - 3) / 4. A zero remainder
// stays zero in both cases.
std::string bitnum_magnitude_mod(bool equal, std::string a, std::string b) {
    VOR_ASSERT(sign_of(a) && sign_of(b));
    VOR_ASSERT(!no_digit(b));
    Fixed x = decode(a), y = decode(b);
    align(x, y);
    Fixed r;
    r.f = x.f;
    r.m = binary_words_mod(x.m, y.m);
    if (equal) return encode(true, r);
    if (r.m.empty()) return std::string(1, '\x01');
    r.m = binary_words_sub(y.m, r.m);
    return encode(true, r);
}

std::string bitnum_add(std::string a, std::string b) {
    // The signs have to be read before the strings are moved into absolute, which sets the sign
    // bit the magnitude functions assert.
    bool sa = sign_of(a), sb = sign_of(b);
    append_to_file(kTracePath, std::string("jjaa") + (sa ? '1' : '0') + (sb ? '1' : '0') + "\n");
    std::string ma = absolute(std::move(a)), mb = absolute(std::move(b));
    if (sa == sb) return bitnum_with_sign(sa, bitnum_magnitude_add(ma, mb));
    // With differing signs the smaller magnitude is taken from the larger, as the subtraction
    // requires, and the larger one's sign wins. Equal magnitudes fall through to a zero, which
    // bitnum_with_sign keeps non-negative.
    if (compare_magnitudes(ma, mb) < 0) return bitnum_with_sign(sb, bitnum_magnitude_sub(mb, ma));
    return bitnum_with_sign(sa, bitnum_magnitude_sub(ma, mb));
}

std::string bitnum_mul(std::string a, std::string b) {
    if (is_zero(a) || is_zero(b)) return std::string(1, '\x01');
    bool same = sign_of(a) == sign_of(b);
    return bitnum_with_sign(same, bitnum_magnitude_mul(absolute(a), absolute(b)));
}

// The result carries a non-negative sign for every sign combination; the signs only choose between
// the remainder and its complement to the magnitude of b.
std::string bitnum_mod(std::string a, std::string b) {
    if (is_zero(b)) return "Z";
    bool same = sign_of(a) == sign_of(b);
    return bitnum_magnitude_mod(same, absolute(a), absolute(b));
}

TermRef bitnum_to_term(std::string s) {
    VOR_ASSERT(bits_is_nonzero(s));
    return termref_from_string(bits_to_number_text(bits_mul_int(std::move(s), 2)));
}
