// Bit strings and bit vectors: storage, unsigned arithmetic, and the number atom text of a code.
#include "numbers/bits.h"

#include <algorithm>

#include "numbers/bignum.h"
#include "term/fail.h"

namespace {

// The cast matters where char is signed: a byte such as 0xff would otherwise widen to 0xffffffff
// and spoil the shifts and sums built on it.
unsigned byte_at(const std::string& s, size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool bit_of(const std::string& s, uint64_t i) {
    return i / 8 < s.size() && ((byte_at(s, size_t(i / 8)) >> (i % 8)) & 1);
}

// Zero bytes at the top are skipped, so storage size does not affect the answer and __builtin_clz
// is not given 0, for which it is undefined. Bytes 00 05 00 stop at i = 1: 8 + 32 - 29 = 11, the
// highest set bit being bit 10.
int64_t length_of(const std::string& s) {
    for (size_t i = s.size(); i-- > 0;)
        if (s[i] != 0) return int64_t(8 * i) + 32 - __builtin_clz(byte_at(s, i));
    return 0;
}

bool normalized(const std::string& s) {
    return !s.empty() && s.back() != 0;
}

// Number of base-two digits of the magnitude of k.
int64_t bit_length_of(int64_t k) {
    // Negating after the conversion to unsigned keeps the smallest int64_t defined; its magnitude
    // 2^63 has no signed form.
    uint64_t m = k < 0 ? 0 - uint64_t(k) : uint64_t(k);
    return m == 0 ? 0 : 64 - __builtin_clzll(m);
}

// a + b over the given byte count, which must hold the sum.
std::string add_into(const std::string& a, const std::string& b, size_t bytes) {
    std::string r(bytes, '\0');
    unsigned carry = 0;
    for (size_t i = 0; i < bytes; ++i) {
        unsigned s = carry;
        if (i < a.size()) s += byte_at(a, i);
        if (i < b.size()) s += byte_at(b, i);
        r[i] = char(s & 0xff);
        carry = s >> 8;
    }
    // The byte count always leaves room for the last carry.
    VOR_ASSERT(carry == 0);
    // A result may be shorter than an operand's storage, as in bits_add_int, which sizes it by bit
    // length. The operand bytes left out must then be zero, or the sum would lose digits.
    for (size_t i = bytes; i < std::max(a.size(), b.size()); ++i)
        VOR_ASSERT((i < a.size() ? a[i] : 0) == 0 && (i < b.size() ? b[i] : 0) == 0);
    return r;
}

// Each source byte lands in at most two result bytes. 0x81 shifted by 9 has whole = 1 and part =
// 1: v = 0x102 puts 0x02 in byte 1 and 0x01 in byte 2. Bits past the given byte count are dropped
// without notice, so the caller must make it large enough.
std::string shift_left_bytes(const std::string& s, uint64_t k, size_t bytes) {
    std::string r(bytes, '\0');
    size_t whole = size_t(k / 8);
    unsigned part = unsigned(k % 8);
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned v = byte_at(s, i) << part;
        // The OR keeps the high bits that the previous source byte has already left in this result
        // byte.
        if (i + whole < bytes) r[i + whole] = char(byte_at(r, i + whole) | (v & 0xff));
        if ((v >> 8) && i + whole + 1 < bytes)
            r[i + whole + 1] = char(byte_at(r, i + whole + 1) | (v >> 8));
    }
    return r;
}

// s shifted down by k < 64 places, keeping its byte count.
std::string shift_right_bytes(std::string s, unsigned k) {
    if (k == 0) return s;
    size_t whole = k / 8;
    unsigned part = k % 8;
    size_t n = s.size();
    // Working upwards in place is sound because each step reads only positions i and above, not
    // yet overwritten. When part is 0, high moves up by 8 and the mask removes it.
    for (size_t i = 0; i < n; ++i) {
        unsigned low = i + whole < n ? byte_at(s, i + whole) : 0;
        unsigned high = i + whole + 1 < n ? byte_at(s, i + whole + 1) : 0;
        s[i] = char(((low >> part) | (high << (8 - part))) & 0xff);
    }
    return s;
}

}  // namespace

int64_t bits_capacity(std::string s) {
    return 8 * int64_t(s.size());
}

bool bits_get(int64_t i, std::string s) {
    VOR_ASSERT(i >= 0);
    return bit_of(s, uint64_t(i));
}

std::string& bits_put(int64_t i, bool b, std::string& s) {
    VOR_ASSERT(i >= 0);
    size_t byte = size_t(i / 8);
    if (s.size() <= byte) s.resize(byte + 1, '\0');
    unsigned mask = 1u << (i % 8);
    unsigned v = byte_at(s, byte);
    // Clearing a bit does not shorten s, so clearing the terminating bit can leave a zero last
    // byte; such a string needs bits_trim before it is normalised again.
    s[byte] = char(b ? (v | mask) : (v & ~mask));
    return s;
}

std::string bits_zero_storage(int64_t n) {
    if (n <= 0) return std::string();
    return std::string(size_t((n + 7) / 8), '\0');
}

bool bits_is_zero(std::string s) {
    return length_of(s) == 0;
}

bool bits_is_nonzero(std::string s) {
    return length_of(s) != 0;
}

int64_t bits_length(std::string s) {
    return length_of(s);
}

std::string bits_trim(std::string s) {
    while (!s.empty() && s.back() == 0) s.pop_back();
    return s;
}

uint64_t u64_with_bit(int64_t i, bool b, uint64_t w) {
    VOR_ASSERT(i >= 0 && i <= 63);
    uint64_t mask = uint64_t{1} << i;
    return b ? (w | mask) : (w & ~mask);
}

std::string bits_add(std::string a, std::string b) {
    // The extra byte is there even without a carry: \x01 + \x01 gives the bytes 02 00, which is
    // not normalised.
    return add_into(a, b, std::max(a.size(), b.size()) + 1);
}

std::string bits_add_int(std::string a, int64_t k) {
    VOR_ASSERT(k >= 0);
    // A sum of two n-bit values needs at most n + 1 bits, and n / 8 + 1 bytes always hold that
    // many. For 0xff + 1, n is 8 and two bytes hold 0x100.
    int64_t n = std::max(length_of(a), bit_length_of(k));
    std::string kb(8, '\0');
    for (int i = 0; i < 8; ++i) kb[size_t(i)] = char((uint64_t(k) >> (8 * i)) & 0xff);
    return add_into(a, kb, size_t(n / 8 + 1));
}

std::string bits_mul_int(std::string a, int64_t k) {
    if (k <= 0) return std::string();
    // The byte count follows the shift-and-add chain: each sum is one byte longer than the
    // longer of the running result and the shifted operand.
    size_t bytes = 0;
    // This loop works out only the length; the product itself is made on words below. For a
    // one-byte a and k = 5, bit 0 gives 2 bytes and bit 2 then gives max(2, 2) + 1 = 3.
    for (int i = 0; i <= 62; ++i) {
        if (!((uint64_t(k) >> i) & 1)) continue;
        size_t shifted = a.empty() ? 0 : a.size() + size_t((i + 7) / 8);
        bytes = std::max(bytes, shifted) + 1;
    }
    BinaryWords w = binary_words_from_bytes(a);
    binary_words_mul_add_small(w, uint64_t(k), 0);
    return binary_words_to_bytes(w, bytes);
}

std::string bits_shift_left(int64_t k, std::string s) {
    VOR_ASSERT(k >= 0);
    if (s.empty()) return std::string();
    return shift_left_bytes(s, uint64_t(k), s.size() + size_t((k + 7) / 8));
}

std::string bits_div_small(std::string a, int64_t d) {
    VOR_ASSERT(d >= 1);
    // A positive int64_t power of two is at most 2^62, so the shift stays below the 64 places
    // shift_right_bytes allows.
    if ((d & (d - 1)) == 0)
        return shift_right_bytes(std::move(a), unsigned(__builtin_ctzll(uint64_t(d))));
    // 2^55: below it the running remainder, shifted up by a byte, still fits one word.
    if (d < (int64_t{1} << 55)) {
        uint64_t r = 0;
        // Long division in base 256 from the top byte. As r < d before each step, (r * 256 + byte)
        // / d is below 256 and fits the byte it replaces. 256 / 3 takes bytes 1 and 0: quotient 0
        // with r = 1, then 256 / 3 = 85 with r = 1.
        for (size_t i = a.size(); i-- > 0;) {
            r = (r << 8) | byte_at(a, i);
            a[i] = char(r / uint64_t(d));
            r %= uint64_t(d);
        }
        return a;
    }
    unsigned __int128 r = 0;
    for (size_t i = a.size(); i-- > 0;) {
        r = (r << 8) | byte_at(a, i);
        a[i] = char(uint64_t(r / uint64_t(d)) & 0xff);
        r %= uint64_t(d);
    }
    return a;
}

std::string bits_half(std::string a) {
    return bits_div_small(std::move(a), 2);
}

int64_t bits_mod10(std::string a) {
    unsigned r = 0;
    for (size_t i = a.size(); i-- > 0;) r = (r * 256 + byte_at(a, i)) % 10;
    return int64_t(r);
}

std::string bits_increment(std::string a) {
    // The carry runs through 0xff bytes, turning them to 0, and stops at the first other byte. If
    // none stops it, a new top byte 1 is added: ff becomes 00 01, and the empty string becomes
    // \x01.
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned v = byte_at(a, i);
        if (v != 0xff) {
            a[i] = char(v + 1);
            return a;
        }
        a[i] = 0;
    }
    a.push_back(1);
    return a;
}

bool bits_is_normalized(std::string s) {
    return normalized(s);
}

void bits_assert_normalized(std::string s) {
    VOR_ASSERT(normalized(s));
}

int64_t bits_size(std::string v) {
    VOR_ASSERT(normalized(v));
    return length_of(v) - 1;
}

bool bits_at(int64_t i, std::string v) {
    VOR_ASSERT(normalized(v));
    VOR_ASSERT(i >= 0 && i < length_of(v) - 1);
    return bit_of(v, uint64_t(i));
}

bool bits_is_nonempty(std::string v) {
    return !(v.size() == 1 && v[0] == 1) && normalized(v);
}

std::string bits_concat(std::string a, std::string b) {
    VOR_ASSERT(normalized(a) && normalized(b));
    int64_t sa = length_of(a) - 1;
    int64_t sb = length_of(b) - 1;
    // The terminating bit of b ends at position sa + sb, so byte (sa + sb) / 8 must exist.
    size_t bytes = std::max(a.size(), size_t((sa + sb) / 8 + 1));
    std::string r = shift_left_bytes(b, uint64_t(sa), bytes);
    for (size_t i = 0; i < a.size(); ++i) r[i] = char(byte_at(r, i) | byte_at(a, i));
    // The terminating bit of a became the first data bit of b.
    unsigned mask = 1u << (sa % 8);
    size_t at = size_t(sa / 8);
    // With a = \x05 (data bits 1, 0) and b = \x02 (data bit 0), the OR gives 0x08 | 0x05 = 0x0d.
    // Bit 2 is still a's terminating bit; replacing it by b's first bit gives 0x09, data bits 1,
    // 0, 0.
    r[at] = char((byte_at(r, at) & ~mask) | (bit_of(b, 0) ? mask : 0));
    return r;
}

TermRef bits_to_list_term(std::string v) {
    VOR_ASSERT(normalized(v));
    TermRef j = termref_from_text("J");
    TermRef one = termref_from_text("K");
    TermRef zero = termref_from_text("H");
    TermRef list = one;
    // The list grows from its inner end, so the bits go in from highest to lowest. The first i is
    // already below the terminating bit, which gets no cell. \x05 gives ((J K) ((J H) K)).
    for (int64_t i = length_of(v) - 1; i-- > 0;) {
        TermRef cell = termref_apply(j, bit_of(v, uint64_t(i)) ? one : zero);
        list = term_new_pair(std::move(cell), std::move(list));
    }
    return list;
}

TermRef bits_to_number_term(std::string v) {
    VOR_ASSERT(normalized(v));
    // This case must come first, since bits_words_to_number_text refuses a code of fewer than two
    // bits.
    if (v.size() == 1 && v[0] == 1) return termref_from_text("K");
    return termref_from_string(bits_to_number_text(std::move(v)));
}

std::string bits_to_number_text(std::string v) {
    return bits_words_to_number_text(binary_words_from_bytes(v));
}

std::string bits_words_to_number_text(const BinaryWords& w) {
    // The atom "K" stands for the code 1; no text has it.
    VOR_ASSERT(binary_words_bit_length(w) >= 2);
    // An odd code is an integer: bit 1 is set for non-negative and the magnitude starts at bit 2.
    // 23 (binary 10111) gives "5" and 21 (10101) gives "05". Code 3 gives "0"; a negative zero
    // would be code 1, which the assertion keeps out.
    if (binary_words_bit(w, 0)) {
        std::string digits = binary_words_to_decimal_text(binary_words_shift_right(w, 2));
        return binary_words_bit(w, 1) ? digits : "0" + digits;
    }
    uint64_t size = binary_words_bit_length(w) - 1;
    uint64_t p = binary_words_lowest_bit(w);
    // An even code has p >= 1, so its text starts with at least two zeros and cannot be taken for
    // a negative integer. Code 12 (binary 1100) has p = 2: three zeros, then 12 >> 3 = 1, giving
    // "0001". When the lowest set bit is also the highest, only zeros are written: code 8 gives
    // "0000".
    std::string text(size_t(p + 1), '0');
    if (p < size) text += binary_words_to_decimal_text(binary_words_shift_right(w, p + 1));
    return text;
}

std::string decimal_text_to_bits(std::string text) {
    VOR_ASSERT(!text.empty());
    if (text == "0") return std::string(1, '\x03');
    return binary_words_to_min_bytes(bits_words_from_number_text(text));
}

BinaryWords bits_words_from_number_text(const std::string& text) {
    VOR_ASSERT(!text.empty());
    // Zero is settled before the prefix tests, which would otherwise read its only character as a
    // sign.
    if (text == "0") return BinaryWords{3};
    if (text[0] == '0' && text[1] == '0') {
        size_t k = 0;
        while (2 + k < text.size() && text[2 + k] == '0') ++k;
        // The zeros after the first two set the lowest bit of the code, at k + 1, and the
        // remaining digits go in just above it. "0001" has k = 1: 4 + (1 << 3) = 12, the reverse
        // of bits_words_to_number_text.
        BinaryWords v = binary_words_shift_left(BinaryWords{1}, k + 1);
        if (2 + k < text.size()) {
            BinaryWords n = binary_words_from_decimal_text(text.substr(2 + k));
            v = binary_words_add(v, binary_words_shift_left(n, k + 2));
        }
        return v;
    }
    bool negative = text[0] == '0';
    BinaryWords n = binary_words_from_decimal_text(negative ? text.substr(1) : text);
    BinaryWords v = binary_words_shift_left(n, 2);
    // Multiplying by 1 leaves only the addition, which fills the two low bits freed by the shift:
    // "05" gives 20 + 1 = 21 and "5" gives 20 + 3 = 23.
    binary_words_mul_add_small(v, 1, negative ? 1 : 3);
    return v;
}
