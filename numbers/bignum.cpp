// Magnitudes of any size held in machine words: the fast core under the digit and bit arithmetic.
#include "numbers/bignum.h"

#include <algorithm>
#include <cmath>

#include "numbers/gmp_kernels.h"
#include "term/fail.h"

namespace {

// Zero is the empty vector and any other value has a non-zero top limb. The comparison judges by
// length first, the digit count reads the top limb, and the divisions test for a zero divisor with
// empty(), so a result left untrimmed would mislead them all.
void trim_limbs(DecimalLimbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

// A byte that is no digit still holds its decimal place: "1x2" reads as 102.
uint32_t digit_or_zero(char c) {
    return (c >= '0' && c <= '9') ? uint32_t(c - '0') : 0;
}

// a * m for a small m, below the limb base.
DecimalLimbs limbs_mul_small(const DecimalLimbs& a, uint32_t m) {
    DecimalLimbs r;
    r.reserve(a.size() + 1);
    uint64_t carry = 0;
    for (uint32_t x : a) {
        // With x, m and the carry all below the limb base, p stays below 10^18 and the new carry
        // is again below the base, so a single extra limb at the end is enough.
        uint64_t p = uint64_t(x) * m + carry;
        r.push_back(uint32_t(p % kDecimalLimbBase));
        carry = p / kDecimalLimbBase;
    }
    if (carry) r.push_back(uint32_t(carry));
    trim_limbs(r);
    return r;
}

// a / d in place for a small non-zero d; answers the remainder.
uint32_t limbs_div_small(DecimalLimbs& a, uint32_t d) {
    uint64_t r = 0;
    for (size_t i = a.size(); i-- > 0;) {
        // r is below d on entry, so cur is below d times the base: the quotient limb fits under
        // the base and cur fits in 64 bits.
        uint64_t cur = r * kDecimalLimbBase + a[i];
        a[i] = uint32_t(cur / d);
        r = cur % d;
    }
    trim_limbs(a);
    return uint32_t(r);
}

}  // namespace

// Cuts the text into groups of nine from its end, because limbs are stored least significant
// first: "12345678901" gives the limbs 345678901 and 12. Leading zeros in the text become zero top
// limbs, which the trim drops.
DecimalLimbs decimal_limbs_from_text(const std::string& text) {
    DecimalLimbs r;
    r.reserve(text.size() / 9 + 1);
    size_t end = text.size();
    while (end > 0) {
        size_t begin = end >= 9 ? end - 9 : 0;
        uint32_t limb = 0;
        for (size_t i = begin; i < end; ++i) limb = limb * 10 + digit_or_zero(text[i]);
        r.push_back(limb);
        end = begin;
    }
    trim_limbs(r);
    return r;
}

// The counterpart for digits stored least significant first. Groups are taken from the front, and
// each is read backwards so that its last digit weighs most: "21" gives the limb 12.
DecimalLimbs decimal_limbs_from_digits(const std::string& digits) {
    DecimalLimbs r;
    r.reserve(digits.size() / 9 + 1);
    for (size_t begin = 0; begin < digits.size(); begin += 9) {
        size_t end = std::min(digits.size(), begin + 9);
        uint32_t limb = 0;
        for (size_t i = end; i-- > begin;) limb = limb * 10 + digit_or_zero(digits[i]);
        r.push_back(limb);
    }
    trim_limbs(r);
    return r;
}

DecimalLimbs decimal_limbs_from_u64(uint64_t v) {
    DecimalLimbs r;
    while (v) {
        r.push_back(uint32_t(v % kDecimalLimbBase));
        v /= kDecimalLimbBase;
    }
    return r;
}

// The top limb is written as it is and every lower one with its leading zeros, since a limb stands
// for nine places: the limbs 5 and 12 give "12000000005", where plain printing would give "125".
std::string decimal_limbs_to_text(const DecimalLimbs& a) {
    if (a.empty()) return "0";
    std::string s = std::to_string(a.back());
    s.reserve(s.size() + 9 * (a.size() - 1));
    for (size_t i = a.size() - 1; i-- > 0;) {
        char buf[9];
        uint32_t x = a[i];
        for (int k = 8; k >= 0; --k) {
            buf[k] = char('0' + x % 10);
            x /= 10;
        }
        s.append(buf, 9);
    }
    return s;
}

// Writes the digits least significant first, so the padding zeros appended at the end are leading
// zeros of the number: 5 with a minimum of 3 gives "500". The minimum only lengthens and never
// cuts, and zero with a minimum of 0 gives the empty string.
std::string decimal_limbs_to_digits(const DecimalLimbs& a, size_t min_length) {
    std::string s;
    s.reserve(std::max(min_length, a.size() * 9));
    for (size_t i = 0; i < a.size(); ++i) {
        uint32_t x = a[i];
        if (i + 1 < a.size()) {
            for (int k = 0; k < 9; ++k) {
                s.push_back(char('0' + x % 10));
                x /= 10;
            }
        } else {
            // The top limb stops at its last non-zero digit, so that no leading zeros are written
            // beyond the length asked for.
            while (x) {
                s.push_back(char('0' + x % 10));
                x /= 10;
            }
        }
    }
    if (s.size() < min_length) s.append(min_length - s.size(), '0');
    return s;
}

size_t decimal_limbs_digit_count(const DecimalLimbs& a) {
    if (a.empty()) return 0;
    size_t n = 9 * (a.size() - 1);
    for (uint32_t x = a.back(); x; x /= 10) ++n;
    return n;
}

// Comparing lengths first is right only for trimmed operands; a zero top limb would make a smaller
// value look larger.
int decimal_limbs_compare(const DecimalLimbs& a, const DecimalLimbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

DecimalLimbs decimal_limbs_add(const DecimalLimbs& a, const DecimalLimbs& b) {
    const DecimalLimbs& big = a.size() >= b.size() ? a : b;
    const DecimalLimbs& small = a.size() >= b.size() ? b : a;
    DecimalLimbs r;
    r.reserve(big.size() + 1);
    uint32_t carry = 0;
    for (size_t i = 0; i < big.size(); ++i) {
        // The largest sum is 999999999 + 999999999 + 1 = 1999999999, which fits in 32 bits, so the
        // carry is 0 or 1 and one subtraction of the base brings the limb back in range.
        uint32_t s = big[i] + (i < small.size() ? small[i] : 0) + carry;
        carry = s >= kDecimalLimbBase;
        r.push_back(carry ? s - kDecimalLimbBase : s);
    }
    if (carry) r.push_back(1);
    return r;
}

DecimalLimbs decimal_limbs_sub(const DecimalLimbs& a, const DecimalLimbs& b) {
    // The result has no sign. With a below b the last borrow would have no limb to come from and
    // the answer would be wrong.
    VOR_ASSERT(decimal_limbs_compare(a, b) >= 0);
    DecimalLimbs r(a);
    int64_t borrow = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        int64_t d = int64_t(r[i]) - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0;
        r[i] = uint32_t(borrow ? d + kDecimalLimbBase : d);
        // Past the end of b with no borrow left, the remaining limbs are already right, because r
        // began as a copy of a.
        if (i >= b.size() && !borrow) break;
    }
    trim_limbs(r);
    return r;
}

DecimalLimbs decimal_limbs_mul_schoolbook(const DecimalLimbs& a, const DecimalLimbs& b) {
    if (a.empty() || b.empty()) return {};
    std::vector<uint64_t> acc(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t carry = 0;
        uint64_t x = a[i];
        if (x == 0) continue;
        for (size_t j = 0; j < b.size(); ++j) {
            // x * b[j] + acc + carry stays below 10^18 + 2 * 10^9, far inside 64 bits.
            uint64_t cur = acc[i + j] + x * b[j] + carry;
            acc[i + j] = cur % kDecimalLimbBase;
            carry = cur / kDecimalLimbBase;
        }
        size_t k = i + b.size();
        // Earlier rows have written no further than slot i + b.size() - 1, so this slot is still 0
        // and the carry, itself below the base, settles in one step.
        while (carry) {
            uint64_t cur = acc[k] + carry;
            acc[k] = cur % kDecimalLimbBase;
            carry = cur / kDecimalLimbBase;
            ++k;
        }
    }
    DecimalLimbs r(acc.begin(), acc.end());
    trim_limbs(r);
    return r;
}

// Either output may be null. A dividend below the divisor is its own remainder, a one-limb divisor
// takes a single pass, and the rest goes through long division, whose estimate reads the divisor's
// two top limbs and so needs at least two.
void decimal_limbs_divmod_schoolbook(const DecimalLimbs& a, const DecimalLimbs& b,
                                     DecimalLimbs* quotient, DecimalLimbs* remainder) {
    VOR_ASSERT(!b.empty());
    if (decimal_limbs_compare(a, b) < 0) {
        if (quotient) quotient->clear();
        if (remainder) *remainder = a;
        return;
    }
    if (b.size() == 1) {
        DecimalLimbs q(a);
        uint32_t r = limbs_div_small(q, b[0]);
        if (quotient) *quotient = std::move(q);
        if (remainder) *remainder = decimal_limbs_from_u64(r);
        return;
    }
    // Long division with estimated quotient limbs: scaling both operands makes the divisor's top
    // limb at least half the base, so each estimate is at most two too large.
    const uint64_t base = kDecimalLimbBase;
    // A top limb of 3 gives f = 250000000 and a scaled top limb of at least 750000000. Since f
    // times (top limb + 1) is at most the base, the scaled divisor keeps its number of limbs. The
    // quotient is unchanged by scaling, while the remainder comes out f times too large.
    uint32_t f = uint32_t(base / (uint64_t(b.back()) + 1));
    DecimalLimbs u = limbs_mul_small(a, f);
    DecimalLimbs v = limbs_mul_small(b, f);
    // The scaled dividend gets one limb more than a, zero if the scaling did not fill it, because
    // the first step already reads u[j + n].
    u.resize(a.size() + 1, 0);
    size_t n = v.size();
    size_t m = u.size() - n;
    DecimalLimbs q(m, 0);
    for (size_t j = m; j-- > 0;) {
        // Each step works on the n + 1 limbs of u from j up, which are less than the divisor times
        // the base, so one quotient limb is enough. The estimate divides the top two of them by
        // the divisor's top limb alone.
        uint64_t num = uint64_t(u[j + n]) * base + u[j + n - 1];
        uint64_t qhat = num / v[n - 1];
        uint64_t rhat = num % v[n - 1];
        // The divisor's second limb corrects the estimate. rhat is the remainder that belongs to
        // qhat, so it grows by the top limb with every decrement. Once it reaches the base, the
        // right side of the test outweighs the left and no further correction can follow; stopping
        // there also keeps rhat * base within 64 bits.
        while (qhat >= base || qhat * v[n - 2] > rhat * base + u[j + n - 2]) {
            --qhat;
            rhat += v[n - 1];
            if (rhat >= base) break;
        }
        int64_t borrow = 0;
        uint64_t carry = 0;
        // Multiplies and subtracts in one pass: carry is what the product passes to the next limb,
        // borrow what the subtraction takes from it. The two are kept apart and meet in the top
        // limb after the loop.
        for (size_t i = 0; i < n; ++i) {
            uint64_t p = qhat * v[i] + carry;
            carry = p / base;
            int64_t t = int64_t(u[i + j]) - int64_t(p % base) - borrow;
            borrow = t < 0;
            u[i + j] = uint32_t(borrow ? t + int64_t(base) : t);
        }
        int64_t t = int64_t(u[j + n]) - int64_t(carry) - borrow;
        borrow = t < 0;
        u[j + n] = uint32_t(borrow ? t + int64_t(base) : t);
        if (borrow) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            uint64_t c = 0;
            for (size_t i = 0; i < n; ++i) {
                uint64_t s = uint64_t(u[i + j]) + v[i] + c;
                u[i + j] = uint32_t(s % base);
                c = s / base;
            }
            // The carry out of the addition cancels the earlier borrow: the top limb stood at base
            // - 1 and wraps to 0, which is why the sum is reduced modulo the base.
            u[j + n] = uint32_t((u[j + n] + c) % base);
        }
        q[j] = uint32_t(qhat);
    }
    trim_limbs(q);
    if (quotient) *quotient = std::move(q);
    if (remainder) {
        // What is left in the low n limbs is the remainder times f, so the division by f is exact
        // and brings back the remainder of the unscaled operands.
        u.resize(n);
        trim_limbs(u);
        limbs_div_small(u, f);
        *remainder = std::move(u);
    }
}

// Squares the base once per exponent bit and multiplies in the squares whose bit is set: for 13,
// binary 1101, these are base^1, base^4 and base^8. An exponent of 0 gives 1, also for a zero
// base.
DecimalLimbs decimal_limbs_pow_schoolbook(const DecimalLimbs& base, uint64_t exponent) {
    DecimalLimbs result{1};
    DecimalLimbs square = base;
    while (exponent) {
        if (exponent & 1) result = decimal_limbs_mul_schoolbook(result, square);
        exponent >>= 1;
        // The test skips the squaring after the last bit, which would be the largest product of
        // all and would go unused.
        if (exponent) square = decimal_limbs_mul_schoolbook(square, square);
    }
    return result;
}

// Larger values wrap modulo 2^64, which leaves exactly their low 64 bits.
uint64_t decimal_limbs_low_u64(const DecimalLimbs& a) {
    uint64_t v = 0;
    for (size_t i = a.size(); i-- > 0;) v = v * kDecimalLimbBase + a[i];
    return v;
}

// The first byte is the least significant, whatever the machine's byte order: the bytes 01 02 give
// 0x0201. Zero bytes at the end do not change the value, and the trim removes the words they leave
// empty.
BinaryWords binary_words_from_bytes(const std::string& s) {
    BinaryWords w((s.size() + 7) / 8, 0);
    for (size_t i = 0; i < s.size(); ++i)
        w[i / 8] |= uint64_t(static_cast<unsigned char>(s[i])) << (8 * (i % 8));
    binary_words_trim(w);
    return w;
}

std::string binary_words_to_bytes(const BinaryWords& w, size_t byte_count) {
    // A value too long for byte_count would lose its high bytes in the loop below without a trace.
    // A shorter one is padded with zero bytes at its high end.
    VOR_ASSERT(binary_words_bit_length(w) <= 8 * uint64_t(byte_count));
    std::string s(byte_count, '\0');
    for (size_t i = 0; i < byte_count && i / 8 < w.size(); ++i)
        s[i] = char((w[i / 8] >> (8 * (i % 8))) & 0xff);
    return s;
}

// Zero has bit length 0 and gives the empty string.
std::string binary_words_to_min_bytes(const BinaryWords& w) {
    return binary_words_to_bytes(w, size_t((binary_words_bit_length(w) + 7) / 8));
}

// Needs a trimmed value: __builtin_clzll is undefined for 0, so a zero top word must not reach it.
// The value 5 has 61 leading zeros and so a length of 3.
uint64_t binary_words_bit_length(const BinaryWords& w) {
    if (w.empty()) return 0;
    return 64 * (w.size() - 1) + (64 - uint64_t(__builtin_clzll(w.back())));
}

bool binary_words_bit(const BinaryWords& w, uint64_t i) {
    return i / 64 < w.size() && ((w[i / 64] >> (i % 64)) & 1);
}

uint64_t binary_words_lowest_bit(const BinaryWords& w) {
    for (size_t i = 0; i < w.size(); ++i)
        if (w[i]) return 64 * i + uint64_t(__builtin_ctzll(w[i]));
    // Reached only when no word has a set bit, that is for zero, which callers must rule out
    // first.
    VOR_ASSERT(false);
    return 0;
}

BinaryWords binary_words_shift_left(const BinaryWords& w, uint64_t k) {
    if (w.empty()) return {};
    size_t words = size_t(k / 64);
    unsigned bits = unsigned(k % 64);
    BinaryWords r(w.size() + words + 1, 0);
    for (size_t i = 0; i < w.size(); ++i) {
        r[i + words] |= w[i] << bits;
        // A whole-word shift has nothing to spill, and shifting a 64-bit word by 64 is undefined,
        // hence the test. For k = 70 each word moves up by one word and 6 bits, and its top 6 bits
        // go to the word above.
        if (bits) r[i + words + 1] |= w[i] >> (64 - bits);
    }
    binary_words_trim(r);
    return r;
}

BinaryWords binary_words_shift_right(const BinaryWords& w, uint64_t k) {
    size_t words = size_t(k / 64);
    // Every bit is shifted out, which gives zero; it also keeps the size computed below from
    // wrapping.
    if (words >= w.size()) return {};
    unsigned bits = unsigned(k % 64);
    BinaryWords r(w.size() - words, 0);
    for (size_t i = 0; i < r.size(); ++i) {
        r[i] = w[i + words] >> bits;
        if (bits && i + words + 1 < w.size()) r[i] |= w[i + words + 1] << (64 - bits);
    }
    binary_words_trim(r);
    return r;
}

int binary_words_compare(const BinaryWords& a, const BinaryWords& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

BinaryWords binary_words_add(const BinaryWords& a, const BinaryWords& b) {
    const BinaryWords& big = a.size() >= b.size() ? a : b;
    const BinaryWords& small = a.size() >= b.size() ? b : a;
    BinaryWords r(big.size() + 1, 0);
    // The 128-bit value holds a whole column: its low word is the result word, and what remains
    // after the shift is the carry of 0 or 1.
    unsigned __int128 carry = 0;
    for (size_t i = 0; i < big.size(); ++i) {
        carry += big[i];
        if (i < small.size()) carry += small[i];
        r[i] = uint64_t(carry);
        carry >>= 64;
    }
    r[big.size()] = uint64_t(carry);
    binary_words_trim(r);
    return r;
}

BinaryWords binary_words_sub(const BinaryWords& a, const BinaryWords& b) {
    VOR_ASSERT(binary_words_compare(a, b) >= 0);
    BinaryWords r(a);
    uint64_t borrow = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        uint64_t y = i < b.size() ? b[i] : 0;
        uint64_t x = r[i];
        uint64_t d = x - y - borrow;
        // The second test covers the word that only the borrow pushes below zero: for x = y with a
        // borrow of 1, d wraps to 2^64 - 1 and the borrow goes on.
        borrow = (x < y) || (x - y < borrow);
        r[i] = d;
        if (i >= b.size() && !borrow) break;
    }
    binary_words_trim(r);
    return r;
}

BinaryWords binary_words_mul_schoolbook(const BinaryWords& a, const BinaryWords& b) {
    if (a.empty() || b.empty()) return {};
    BinaryWords r(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned __int128 carry = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            // The product of two full words plus an old word plus a carry word comes to at most
            // 2^128 - 1, so the sum cannot overflow.
            carry += (unsigned __int128)a[i] * b[j] + r[i + j];
            r[i + j] = uint64_t(carry);
            carry >>= 64;
        }
        r[i + b.size()] = uint64_t(carry);
    }
    binary_words_trim(r);
    return r;
}

BinaryWords binary_words_mod_schoolbook(const BinaryWords& a, const BinaryWords& b) {
    VOR_ASSERT(!b.empty());
    if (binary_words_compare(a, b) < 0) return a;
    if (b.size() == 1) {
        BinaryWords q(a);
        uint64_t r = binary_words_div_small(q, b[0]);
        return r ? BinaryWords{r} : BinaryWords{};
    }
    // Binary long division from the top bit down: the running remainder doubles, takes the next
    // bit, and loses the divisor whenever it reaches it, so it always stays below the divisor.
    BinaryWords r(b.size() + 1, 0);
    for (uint64_t i = binary_words_bit_length(a); i-- > 0;) {
        uint64_t carry = binary_words_bit(a, i);
        // The shift moves the top bit of each word into the next one, starting with the new bit of
        // a. The remainder has one word more than b because doubling it can take it one bit beyond
        // b's length.
        for (size_t k = 0; k < r.size(); ++k) {
            uint64_t next = r[k] >> 63;
            r[k] = (r[k] << 1) | carry;
            carry = next;
        }
        // Compare r (b.size() + 1 words) with b.
        bool ge = true;
        for (size_t k = r.size(); k-- > 0;) {
            uint64_t y = k < b.size() ? b[k] : 0;
            if (r[k] != y) {
                ge = r[k] > y;
                break;
            }
        }
        // One subtraction is enough: the remainder was below b, so twice it plus one bit is below
        // 2b.
        if (ge) {
            uint64_t borrow = 0;
            for (size_t k = 0; k < r.size(); ++k) {
                uint64_t y = k < b.size() ? b[k] : 0;
                uint64_t x = r[k];
                r[k] = x - y - borrow;
                borrow = (x < y) || (x - y < borrow);
            }
        }
    }
    binary_words_trim(r);
    return r;
}

// Replaces w by w * m + d in one pass. The carry never exceeds one word, so at most one word is
// added, and an empty w simply becomes d, which lets the text readers start from nothing.
void binary_words_mul_add_small(BinaryWords& w, uint64_t m, uint64_t d) {
    unsigned __int128 carry = d;
    for (uint64_t& x : w) {
        carry += (unsigned __int128)x * m;
        x = uint64_t(carry);
        carry >>= 64;
    }
    if (carry) w.push_back(uint64_t(carry));
    binary_words_trim(w);
}

uint64_t binary_words_div_small(BinaryWords& w, uint64_t d) {
    VOR_ASSERT(d != 0);
    unsigned __int128 r = 0;
    for (size_t i = w.size(); i-- > 0;) {
        // r is below d before each step, so the quotient of the two-word value fits in one word.
        r = (r << 64) | w[i];
        w[i] = uint64_t(r / d);
        r %= d;
    }
    binary_words_trim(w);
    return uint64_t(r);
}

BinaryWords binary_words_from_decimal_text_schoolbook(const std::string& text) {
    BinaryWords w;
    size_t i = 0;
    // 10^19 is the largest power of ten below 2^64: whole runs of 19 digits go in at once.
    constexpr uint64_t kTen19 = 10000000000000000000ull;
    while (i < text.size()) {
        size_t end = std::min(text.size(), i + 19);
        bool plain = true;
        for (size_t k = i; k < end; ++k)
            if (text[k] < '0' || text[k] > '9') plain = false;
        // A short tail, or a run with another byte in it, moves on by one byte at a time, and the
        // next run is tested afresh from there.
        if (plain && end - i == 19) {
            uint64_t chunk = 0;
            for (size_t k = i; k < end; ++k) chunk = chunk * 10 + uint64_t(text[k] - '0');
            binary_words_mul_add_small(w, kTen19, chunk);
            i = end;
        } else {
            // A byte that is no digit counts here as its code less 48, unlike in the limb readers:
            // "1a" is 10 + 49 = 59.
            int v = int(static_cast<unsigned char>(text[i])) - 48;
            binary_words_mul_add_small(w, 10, v < 0 ? 0 : uint64_t(v));
            ++i;
        }
    }
    return w;
}

std::string binary_words_to_decimal_text_schoolbook(const BinaryWords& w) {
    if (w.empty()) return "0";
    constexpr uint64_t kTen19 = 10000000000000000000ull;
    BinaryWords q(w);
    std::vector<uint64_t> chunks;
    while (!q.empty()) chunks.push_back(binary_words_div_small(q, kTen19));
    std::string s = std::to_string(chunks.back());
    for (size_t i = chunks.size() - 1; i-- > 0;) {
        std::string part = std::to_string(chunks[i]);
        // Each chunk below the top one stands for 19 places, so the zeros that to_string leaves
        // out must be put back.
        s.append(19 - part.size(), '0');
        s += part;
    }
    return s;
}

// --- The kernels chosen by size ---

namespace {

bool plain_digits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Limbs and words have no common base, so the change between them goes through decimal text, both
// here and in limbs_of_words. This is the conversion cost that decimal_kernel_pays weighs.
BinaryWords words_of_limbs(const DecimalLimbs& a) {
    std::string text = decimal_limbs_to_text(a);
    return gmp_kernel_from_digits(text.data(), text.size());
}

DecimalLimbs limbs_of_words(const BinaryWords& w) {
    return decimal_limbs_from_text(gmp_kernel_to_text(w));
}

}  // namespace

// The loops cost long x short, the kernels about the conversion of both operands to binary and
// of the result back, which grows a little faster than their length. The model fits the times
// of bench/bignum_kernels_bench.cpp from 1,000 to 1,000,000 digits: the loops take a
// microsecond for 43,000 digit pairs, the conversions of N digits 0.01 N (N / 10^4)^0.45
// microseconds.
bool decimal_kernel_pays(size_t long_digits, size_t short_digits, size_t least_digits) {
    if (short_digits < least_digits) return false;
    double n = double(long_digits) + double(short_digits);
    // 430 is 43,000 pairs per microsecond times 0.01 microseconds per digit. For 1,000 by 1,000
    // digits the product 1,000,000 exceeds about 417,000 and the kernel pays; for 100,000 by 100
    // the product 10,000,000 falls short of about 121,000,000 and the loops stay.
    return double(long_digits) * double(short_digits) > 430 * n * std::pow(n / 1e4, 0.45);
}

// Every path must give the same value for the same text, including one with odd bytes, or the
// result would change with the length of the text.
BinaryWords binary_words_from_decimal_text(const std::string& text) {
    if (text.size() < kFromTextKernelDigits) return binary_words_from_decimal_text_schoolbook(text);
    if (plain_digits(text)) return gmp_kernel_from_digits(text.data(), text.size());
    // Bytes that are no digit count as their code less 48 (0 when below), which is up to 207:
    // the value is the sum of three digit texts, the units, the tens and the hundreds of those
    // counts, weighted by 1, 10 and 100.
    std::string parts[3];
    for (std::string& p : parts) p.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // For byte 255 the count is 207, which puts 7 in the units, 0 in the tens and 2 in the
        // hundreds. These are digit values from 0 to 9, not characters.
        int v = int(static_cast<unsigned char>(text[i])) - 48;
        if (v < 0) v = 0;
        parts[0][i] = char(v % 10);
        parts[1][i] = char(v / 10 % 10);
        parts[2][i] = char(v / 100);
    }
    BinaryWords sum;
    // Runs from the hundreds down to the units and multiplies the sum by 10 before each addition,
    // so the hundreds end up weighted by 100. The first multiplication acts on zero and leaves it
    // so.
    for (int k = 3; k-- > 0;) {
        binary_words_mul_add_small(sum, 10, 0);
        sum = binary_words_add(
            sum, gmp_kernel_from_digit_values(
                     reinterpret_cast<const unsigned char*>(parts[k].data()), parts[k].size()));
    }
    return sum;
}

std::string binary_words_to_decimal_text(const BinaryWords& w) {
    if (w.size() < kToTextKernelWords) return binary_words_to_decimal_text_schoolbook(w);
    return gmp_kernel_to_text(w);
}

BinaryWords binary_words_mul(const BinaryWords& a, const BinaryWords& b) {
    if (std::min(a.size(), b.size()) < kWordsMulKernelWords)
        return binary_words_mul_schoolbook(a, b);
    return gmp_kernel_mul(a, b);
}

BinaryWords binary_words_mod(const BinaryWords& a, const BinaryWords& b) {
    VOR_ASSERT(!b.empty());
    // The bit-by-bit division is slower than GMP's at every size beyond one word.
    if (b.size() == 1) return binary_words_mod_schoolbook(a, b);
    BinaryWords r;
    gmp_kernel_divmod(a, b, nullptr, &r);
    return r;
}

DecimalLimbs decimal_limbs_mul(const DecimalLimbs& a, const DecimalLimbs& b) {
    // Counts nine digits for every limb, which is slightly high when the top limb is short; the
    // figure only chooses the method and does not touch the result.
    size_t digits = std::max(a.size(), b.size()) * 9;
    if (!decimal_kernel_pays(digits, std::min(a.size(), b.size()) * 9, kMulKernelDigits))
        return decimal_limbs_mul_schoolbook(a, b);
    BinaryWords x = words_of_limbs(a);
    // Equal operands are converted to binary once instead of twice; the address test spares
    // comparing the limbs when both are the same object.
    if (&a == &b || a == b) return limbs_of_words(gmp_kernel_mul(x, x));
    return limbs_of_words(gmp_kernel_mul(x, words_of_limbs(b)));
}

void decimal_limbs_divmod(const DecimalLimbs& a, const DecimalLimbs& b, DecimalLimbs* quotient,
                          DecimalLimbs* remainder) {
    VOR_ASSERT(!b.empty());
    // Long division costs about the divisor's limbs times the quotient's, and the quotient has
    // about a.size() - b.size() of them, so the shorter of the two is weighed against a. The size
    // test in front keeps that unsigned difference from wrapping.
    if (a.size() <= b.size() ||
        !decimal_kernel_pays(a.size() * 9, std::min(b.size(), a.size() - b.size()) * 9,
                             kDivKernelDigits))
        return decimal_limbs_divmod_schoolbook(a, b, quotient, remainder);
    BinaryWords q, r;
    gmp_kernel_divmod(words_of_limbs(a), words_of_limbs(b), quotient ? &q : nullptr, &r);
    if (quotient) *quotient = limbs_of_words(q);
    if (remainder) *remainder = limbs_of_words(r);
}

DecimalLimbs decimal_limbs_pow(const DecimalLimbs& base, uint64_t exponent) {
    // An upper bound on the digits of the result, taken in double because the product with a
    // 64-bit exponent could wrap in integers.
    double digits = double(decimal_limbs_digit_count(base)) * double(exponent);
    if (digits < double(kPowKernelDigits)) return decimal_limbs_pow_schoolbook(base, exponent);
    return limbs_of_words(gmp_kernel_pow(words_of_limbs(base), exponent));
}

// Chooses the method on the texts themselves, so the kernel path goes from text to binary and back
// without building limbs.
std::string decimal_text_mul(const std::string& a, const std::string& b) {
    if (!decimal_kernel_pays(std::max(a.size(), b.size()), std::min(a.size(), b.size()),
                             kMulKernelDigits))
        return decimal_limbs_to_text(
            decimal_limbs_mul_schoolbook(decimal_limbs_from_text(a), decimal_limbs_from_text(b)));
    BinaryWords x = gmp_kernel_from_digits(a.data(), a.size());
    if (a == b) return gmp_kernel_to_text(gmp_kernel_mul(x, x));
    return gmp_kernel_to_text(gmp_kernel_mul(x, gmp_kernel_from_digits(b.data(), b.size())));
}

// Rounding up concerns the quotient alone; the remainder stays that of the rounded-down division.
// 7 by 2 rounded up gives quotient 4 and remainder 1.
void decimal_text_divmod(const std::string& a, const std::string& b, bool round_down,
                         std::string* quotient, std::string* remainder) {
    bool kernel =
        a.size() > b.size() &&
        decimal_kernel_pays(a.size(), std::min(b.size(), a.size() - b.size()), kDivKernelDigits);
    if (!kernel) {
        // The remainder is computed even when the caller does not want it, because rounding up
        // depends on whether it is zero.
        DecimalLimbs q, r;
        decimal_limbs_divmod_schoolbook(decimal_limbs_from_text(a), decimal_limbs_from_text(b),
                                        quotient ? &q : nullptr, &r);
        // The quotient may be the empty zero here: 2 by 7 rounded up gives 1.
        if (quotient && !round_down && !r.empty()) q = decimal_limbs_add(q, DecimalLimbs{1});
        if (quotient) *quotient = decimal_limbs_to_text(q);
        if (remainder) *remainder = decimal_limbs_to_text(r);
        return;
    }
    BinaryWords q, r;
    gmp_kernel_divmod(gmp_kernel_from_digits(a.data(), a.size()),
                      gmp_kernel_from_digits(b.data(), b.size()), quotient ? &q : nullptr, &r);
    if (quotient && !round_down && !r.empty()) q = binary_words_add(q, BinaryWords{1});
    if (quotient) *quotient = gmp_kernel_to_text(q);
    if (remainder) *remainder = gmp_kernel_to_text(r);
}

std::string decimal_text_pow(const std::string& base, uint64_t exponent) {
    // The length of the base times the exponent bounds the digits of the result from above: 12^5 =
    // 248832 has 6 digits and is estimated at 10.
    if (double(base.size()) * double(exponent) < double(kPowKernelDigits))
        return decimal_limbs_to_text(
            decimal_limbs_pow_schoolbook(decimal_limbs_from_text(base), exponent));
    return gmp_kernel_to_text(
        gmp_kernel_pow(gmp_kernel_from_digits(base.data(), base.size()), exponent));
}
