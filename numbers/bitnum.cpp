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

using Fixed = BitnumParts;

// The even bits of x, packed into its low 32 bits.
uint64_t even_bits(uint64_t x) {
    x &= 0x5555555555555555ull;
    x = (x | (x >> 1)) & 0x3333333333333333ull;
    x = (x | (x >> 2)) & 0x0f0f0f0f0f0f0f0full;
    x = (x | (x >> 4)) & 0x00ff00ff00ff00ffull;
    x = (x | (x >> 8)) & 0x0000ffff0000ffffull;
    return (x | (x >> 16)) & 0x00000000ffffffffull;
}

// The low 32 bits of x, spread onto the even bits.
uint64_t spread_bits(uint64_t x) {
    x &= 0x00000000ffffffffull;
    x = (x | (x << 16)) & 0x0000ffff0000ffffull;
    x = (x | (x << 8)) & 0x00ff00ff00ff00ffull;
    x = (x | (x << 4)) & 0x0f0f0f0f0f0f0f0full;
    x = (x | (x << 2)) & 0x3333333333333333ull;
    return (x | (x << 1)) & 0x5555555555555555ull;
}

uint64_t reverse_word(uint64_t x) {
    x = __builtin_bswap64(x);
    x = ((x >> 4) & 0x0f0f0f0f0f0f0f0full) | ((x & 0x0f0f0f0f0f0f0f0full) << 4);
    x = ((x >> 2) & 0x3333333333333333ull) | ((x & 0x3333333333333333ull) << 2);
    return ((x >> 1) & 0x5555555555555555ull) | ((x & 0x5555555555555555ull) << 1);
}

// The low n bits of w in reverse order: bit j goes to bit n - 1 - j.
BinaryWords reverse_bits(const BinaryWords& w, uint64_t n) {
    size_t words = size_t((n + 63) / 64);
    BinaryWords r(words, 0);
    for (size_t i = 0; i < words && i < w.size(); ++i) r[words - 1 - i] = reverse_word(w[i]);
    // The reversal over whole words put bit j at 64 * words - 1 - j.
    r = binary_words_shift_right(r, 64 * words - n);
    return r;
}

// The even and odd bits of w, each packed in order: bit 2i of w is bit i of *even, bit 2i + 1
// is bit i of *odd.
void split_bits(const BinaryWords& w, BinaryWords* even, BinaryWords* odd) {
    size_t n = (w.size() + 1) / 2;
    even->assign(n, 0);
    odd->assign(n, 0);
    for (size_t i = 0; i < w.size(); ++i) {
        unsigned shift = (i & 1) ? 32 : 0;
        (*even)[i / 2] |= even_bits(w[i]) << shift;
        (*odd)[i / 2] |= even_bits(w[i] >> 1) << shift;
    }
    binary_words_trim(*even);
    binary_words_trim(*odd);
}

// The inverse of split_bits.
BinaryWords join_bits(const BinaryWords& even, const BinaryWords& odd) {
    size_t n = 2 * std::max(even.size(), odd.size());
    BinaryWords w(n, 0);
    for (size_t i = 0; i < n; ++i) {
        unsigned shift = (i & 1) ? 32 : 0;
        uint64_t e = i / 2 < even.size() ? even[i / 2] >> shift : 0;
        uint64_t o = i / 2 < odd.size() ? odd[i / 2] >> shift : 0;
        w[i] = spread_bits(e) | (spread_bits(o) << 1);
    }
    binary_words_trim(w);
    return w;
}

// Digits that fit one word, without vectors between: short numbers are the common case.
Fixed fixed_of_word(uint64_t digits) {
    uint64_t whole = even_bits(digits), fraction = even_bits(digits >> 1);
    Fixed x;
    x.f = fraction ? uint64_t(64 - __builtin_clzll(fraction)) : 0;
    uint64_t low = x.f ? reverse_word(fraction) >> (64 - x.f) : 0;
    // The whole part has at most 32 bits and the fraction at most 32 digits: M fits one word.
    uint64_t m = (whole << x.f) | low;
    if (m) x.m.assign(1, m);
    return x;
}

// The digits of a number whose whole part and fraction digits fit 32 bits each, in one word;
// false for any other number.
bool word_of_fixed(const Fixed& x, uint64_t* digits) {
    if (x.m.size() > 1 || x.f > 32) return false;
    uint64_t m = x.m.empty() ? 0 : x.m[0];
    uint64_t whole = x.f ? m >> x.f : m;
    if (whole >> 32) return false;
    uint64_t low = x.f ? m & ((uint64_t{1} << x.f) - 1) : 0;
    uint64_t reversed = x.f ? reverse_word(low) >> (64 - x.f) : 0;
    *digits = spread_bits(whole) | (spread_bits(reversed) << 1);
    return true;
}

BinaryWords words_of(unsigned __int128 v) {
    BinaryWords w{uint64_t(v), uint64_t(v >> 64)};
    binary_words_trim(w);
    return w;
}

// Word by word: the number's digits without its sign (S >> 1) hold the whole digits on their
// even bits and the fraction digits, 2^-1 first, on their odd bits; the fraction digits go into
// M reversed.
Fixed fixed_of_digits(const BinaryWords& digits) {
    if (digits.size() <= 1) return fixed_of_word(digits.empty() ? 0 : digits[0]);
    BinaryWords whole, fraction;
    split_bits(digits, &whole, &fraction);
    Fixed x;
    x.f = binary_words_bit_length(fraction);
    x.m = binary_words_shift_left(whole, x.f);
    BinaryWords low = reverse_bits(fraction, x.f);
    if (x.m.size() < low.size()) x.m.resize(low.size(), 0);
    for (size_t i = 0; i < low.size(); ++i) x.m[i] |= low[i];
    binary_words_trim(x.m);
    return x;
}

BinaryWords digits_of_fixed(const Fixed& x) {
    uint64_t digits;
    if (word_of_fixed(x, &digits)) return words_of(digits);
    BinaryWords whole = binary_words_shift_right(x.m, x.f);
    BinaryWords low(x.m.begin(), x.m.begin() + std::min(x.m.size(), size_t((x.f + 63) / 64)));
    if (x.f % 64 && low.size() == (x.f + 63) / 64) low.back() &= (uint64_t{1} << (x.f % 64)) - 1;
    return join_bits(whole, reverse_bits(low, x.f));
}

// w shifted up by k < 64 places with the low bits set to low.
BinaryWords shifted_with(const BinaryWords& w, unsigned k, uint64_t low) {
    BinaryWords r = binary_words_shift_left(w, k);
    if (r.empty()) r.push_back(0);
    r[0] |= low;
    binary_words_trim(r);
    return r;
}

Fixed decode(const std::string& s) {
    Fixed x;
    if (s.size() <= 8) {
        uint64_t w = 0;
        for (size_t i = 0; i < s.size(); ++i)
            w |= uint64_t(static_cast<unsigned char>(s[i])) << (8 * i);
        x = fixed_of_word(w >> 1);
    } else {
        x = fixed_of_digits(binary_words_shift_right(binary_words_from_bytes(s), 1));
    }
    x.sign = sign_of(s);
    return x;
}

// The string is as short as its highest set bit allows, and at least the sign byte.
std::string encode(bool sign, const Fixed& x) {
    uint64_t digits;
    if (word_of_fixed(x, &digits)) {
        unsigned __int128 v = ((unsigned __int128)digits << 1) | (sign ? 1 : 0);
        std::string s;
        do {
            s.push_back(char(uint64_t(v) & 0xff));
            v >>= 8;
        } while (v);
        return s;
    }
    std::string s = binary_words_to_min_bytes(shifted_with(digits_of_fixed(x), 1, sign));
    if (s.empty()) s.push_back('\0');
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

bool bitnum_digit(int64_t e, const std::string& s) {
    uint64_t positions = 8 * uint64_t(s.size());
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
    // The highest odd position holds the top whole digit; without one, the lowest even position
    // from 2 up holds the top fraction digit.
    for (size_t i = s.size(); i-- > 0;) {
        unsigned odd = static_cast<unsigned char>(s[i]) & 0xaa;
        if (odd) return int64_t((8 * uint64_t(i) + 31 - uint64_t(__builtin_clz(odd)) - 1) / 2);
    }
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned even = static_cast<unsigned char>(s[i]) & (i == 0 ? 0x54 : 0x55);
        if (even) return -int64_t((8 * uint64_t(i) + uint64_t(__builtin_ctz(even))) / 2);
    }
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

BitnumParts bitnum_parts_of_code(const BinaryWords& code) {
    Fixed x = code.size() <= 1 ? fixed_of_word(code.empty() ? 0 : code[0] >> 2)
                               : fixed_of_digits(binary_words_shift_right(code, 2));
    x.sign = binary_words_bit(code, 1);
    return x;
}

BinaryWords bitnum_parts_to_code(const BitnumParts& x) {
    // Zero has no negative form.
    uint64_t sign = x.sign || x.m.empty() ? 2 : 0;
    uint64_t digits;
    if (word_of_fixed(x, &digits)) return words_of(((unsigned __int128)digits << 2) | sign);
    return shifted_with(digits_of_fixed(x), 2, sign);
}

TermRef bitnum_to_term(std::string s) {
    VOR_ASSERT(bits_is_nonzero(s));
    // The code 2S: one place up, which bits_to_number_text reads whatever the byte count.
    return termref_from_string(bits_to_number_text(bits_shift_left(1, std::move(s))));
}
