// Arithmetic of a long decimal magnitude with one machine word, in one pass over its digits.
#include "numbers/decimal_word.h"

#include <cstring>

namespace {

// 10^8: the base of the words the digits are taken in.
constexpr uint64_t kBase = 100000000;
constexpr size_t kWordDigits = 8;

// Eight bytes at p less "0" each: the digits' values when they are digits.
inline uint64_t less_zeros(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w - 0x3030303030303030u;
}

// For eight bytes less "0" each, marks whose bits 0x80 of a byte are set when some byte is no
// digit: a byte below "0" wraps to 0x80 or above, and one above "9" reaches 0x80 when 0x76 is
// added to what is left.
inline uint64_t digit_marks(uint64_t t) {
    return t | (t + 0x7676767676767676u);
}
constexpr uint64_t kNoDigitMarks = 0x8080808080808080u;

// The value of eight digits less "0" each, the first the most significant: pairs, then quads,
// then the halves.
inline __attribute__((always_inline)) uint64_t word_value(uint64_t w) {
    w = (w * 10 + (w >> 8)) & 0x00ff00ff00ff00ffu;
    w = (w * 100 + (w >> 16)) & 0x0000ffff0000ffffu;
    return (w * 10000 + (w >> 32)) & 0xffffffffu;
}

// The value of the n <= 8 digits at p.
inline __attribute__((always_inline)) uint64_t read_word(const char* p, size_t n) {
    if (n == kWordDigits) return word_value(less_zeros(p));
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + uint64_t(p[i] - '0');
    return v;
}

// The four digits of each value below 10^4, zeros in front.
struct DigitQuads {
    char text[4 * 10000];
    constexpr DigitQuads() : text() {
        for (int i = 0; i < 10000; ++i) {
            text[4 * i] = char('0' + i / 1000);
            text[4 * i + 1] = char('0' + i / 100 % 10);
            text[4 * i + 2] = char('0' + i / 10 % 10);
            text[4 * i + 3] = char('0' + i % 10);
        }
    }
};
constexpr DigitQuads kQuads;

// Writes the eight digits of v < 10^8, zeros in front, ending just before end.
inline __attribute__((always_inline)) void write_word(char* end, uint64_t v) {
    uint32_t high = uint32_t(v / 10000), low = uint32_t(v) - high * 10000;
    // The two quads go out in one store.
    uint32_t h, l;
    std::memcpy(&h, kQuads.text + 4 * high, 4);
    std::memcpy(&l, kQuads.text + 4 * low, 4);
    uint64_t both = uint64_t(h) | uint64_t(l) << 32;
    std::memcpy(end - 8, &both, 8);
}

// The number atom of the digits in [begin, end) after their leading zeros, signed; the byte
// before begin is free for the sign.
TermRef signed_atom(char* begin, char* end, bool negative) {
    while (begin + 1 < end && *begin == '0') ++begin;
    if (end - begin == 1 && *begin == '0') negative = false;
    if (negative) *--begin = '0';
    return TermRef(term_make_atom_bytes(begin, size_t(end - begin)));
}

// Writes the words of a carry left over ending at w; answers where the digits now begin.
char* write_carry(char* w, uint64_t carry) {
    for (; carry != 0; carry /= kBase, w -= kWordDigits) write_word(w, carry % kBase);
    return w;
}

// Room for the result, kept between calls: the magnitude's words, one word of carry, 16 digits
// of headroom and a byte for the sign. Its bytes are written before they are read.
char* room_for(const DecimalView& a, char** end) {
    static std::string room;
    size_t size = (a.size / kWordDigits + 4) * kWordDigits;
    if (room.size() < size) room.resize(size);
    *end = room.data() + size;
    return room.data();
}

}  // namespace

bool decimal_all_digits(const char* s, size_t n) {
    size_t i = 0;
    // Eight bytes at a time; the marks of 32 bytes are gathered before they are tested.
    for (; i + 32 <= n; i += 32) {
        uint64_t marks = 0;
        for (size_t j = 0; j < 32; j += 8) marks |= digit_marks(less_zeros(s + i + j));
        if ((marks & kNoDigitMarks) != 0) return false;
    }
    for (; i + 8 <= n; i += 8)
        if ((digit_marks(less_zeros(s + i)) & kNoDigitMarks) != 0) return false;
    for (; i < n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

namespace {

// The view of an integer atom's text, its digits not yet checked.
bool unchecked_view_of_atom(const Term* t, DecimalView* view) {
    if (!term_header_is_atom(t)) return false;
    const char* s = term_text_cell(t);
    if (s[0] < '0' || s[0] > '9') return false;
    size_t n = term_cell_text_length(t);
    bool negative = s[0] == '0' && n > 1;
    const char* d = negative ? s + 1 : s;
    size_t m = negative ? n - 1 : n;
    // "00..." is an exact number, and a magnitude has no leading zero.
    if (m > 1 && d[0] == '0') return false;
    if (negative && d[0] == '0') return false;
    *view = DecimalView{d, m, negative};
    return true;
}

}  // namespace

bool decimal_view_of_atom(const Term* t, DecimalView* view) {
    return unchecked_view_of_atom(t, view) && decimal_all_digits(view->digits, view->size);
}

bool decimal_mul_atom(const Term* t, uint64_t m, bool negative, TermRef* product) {
    DecimalView a;
    if (!unchecked_view_of_atom(t, &a)) return false;
    char* end;
    room_for(a, &end);
    char* w = end;
    uint64_t carry = 0;
    // The digits are checked as they are read, eight at a time as in
    // decimal_all_digits; a wrong one makes the product void.
    uint64_t marks = 0;
    // Whole words from the least significant end, each giving exactly eight digits of the
    // product; then the short word at the top.
    size_t i = a.size;
    for (; i >= kWordDigits; w -= kWordDigits) {
        i -= kWordDigits;
        uint64_t digits = less_zeros(a.digits + i);
        marks |= digit_marks(digits);
        uint64_t p = word_value(digits) * m + carry;
        carry = p / kBase;
        write_word(w, p - carry * kBase);
    }
    if (i > 0) {
        if (!decimal_all_digits(a.digits, i)) return false;
        uint64_t p = read_word(a.digits, i) * m + carry;
        carry = p / kBase;
        write_word(w, p - carry * kBase);
        w -= kWordDigits;
    }
    if ((marks & kNoDigitMarks) != 0) return false;
    bool sign = a.negative != negative;
    *product = signed_atom(write_carry(w, carry), end, sign);
    return true;
}

TermRef decimal_add_word(const DecimalView& a, uint64_t s, bool negative) {
    char* end;
    room_for(a, &end);
    char* w = end;
    uint64_t carry = s;
    for (size_t i = a.size; i > 0;) {
        size_t n = i >= kWordDigits ? kWordDigits : i;
        i -= n;
        if (carry == 0 && n == kWordDigits) {
            // Nothing left to add: the remaining digits are copied as they are.
            w -= i + n;
            std::memcpy(w, a.digits, i + n);
            return signed_atom(w, end, negative);
        }
        uint64_t p = read_word(a.digits + i, n) + carry;
        write_word(w, p % kBase);
        carry = p / kBase;
        w -= kWordDigits;
    }
    return signed_atom(write_carry(w, carry), end, negative);
}

TermRef decimal_sub_word(const DecimalView& a, uint64_t s, bool negative) {
    char* end;
    room_for(a, &end);
    char* w = end;
    // What is still to be taken away, in words of the base.
    uint64_t borrow = s;
    for (size_t i = a.size; i > 0;) {
        size_t n = i >= kWordDigits ? kWordDigits : i;
        i -= n;
        if (borrow == 0 && n == kWordDigits) {
            w -= i + n;
            std::memcpy(w, a.digits, i + n);
            return signed_atom(w, end, negative);
        }
        uint64_t v = read_word(a.digits + i, n);
        uint64_t take = borrow % kBase;
        borrow /= kBase;
        if (v < take) {
            v += kBase;
            ++borrow;
        }
        write_word(w, v - take);
        w -= kWordDigits;
    }
    return signed_atom(w, end, negative);
}

uint64_t decimal_mod_word(const DecimalView& a, uint64_t m) {
    // From the most significant end: the first word takes the odd digits, so that the others are
    // whole words. The remainder times 10^8 stays below 2^64 for m below 10^9; larger m are worked
    // in 128 bits.
    size_t first = a.size % kWordDigits;
    if (first == 0) first = kWordDigits;
    uint64_t r = read_word(a.digits, first) % m;
    if (m < kDecimalWordLimit) {
        for (size_t i = first; i < a.size; i += kWordDigits)
            r = (r * kBase + read_word(a.digits + i, kWordDigits)) % m;
        return r;
    }
    for (size_t i = first; i < a.size; i += kWordDigits)
        r = uint64_t(((unsigned __int128)r * kBase + read_word(a.digits + i, kWordDigits)) % m);
    return r;
}

std::string decimal_half_text(const char* digits, size_t n) {
    std::string out(n, '0');
    // From the most significant end, the first word taking the odd digits; what is left over
    // from one word is worth 10^8 halves in the next.
    size_t first = n % kWordDigits;
    if (first == 0) first = kWordDigits;
    uint64_t rest = 0;
    for (size_t i = 0; i < n;) {
        size_t k = i == 0 ? first : kWordDigits;
        uint64_t v = rest * kBase + read_word(digits + i, k);
        if (k == kWordDigits) {
            write_word(out.data() + i + k, v / 2);
        } else {
            uint64_t q = v / 2;
            for (size_t j = k; j-- > 0; q /= 10) out[i + j] = char('0' + q % 10);
        }
        rest = v % 2;
        i += k;
    }
    size_t zeros = 0;
    while (zeros + 1 < n && out[zeros] == '0') ++zeros;
    out.erase(0, zeros);
    return out;
}
