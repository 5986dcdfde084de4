// The integer interface: how builtins test, read and make integers of 64 bits.
#include "numbers/integer.h"

#include <cstdio>
#include <cstring>

#include "numbers/bits.h"
#include "numbers/number_code.h"
#include "term/fail.h"

namespace {

bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Bits 2 to 65 of a code.
uint64_t code_magnitude_bits(const std::string& v) {
    uint64_t m = 0;
    for (int i = 0; i < 64; ++i) {
        size_t bit = size_t(i) + 2;
        if (bit / 8 < v.size() && ((static_cast<unsigned char>(v[bit / 8]) >> (bit % 8)) & 1))
            m |= uint64_t{1} << i;
    }
    return m;
}

// The sign of a code as its canonical text shows it: the code 1 ("K") and the non-negative
// integers are non-negative; negative integers and exact numbers (whose texts begin "00") are not.
// A malformed list, whose empty code stands for the text "Z", counts as non-negative.
bool code_is_nonnegative(const std::string& v) {
    if (v.empty()) return true;
    if (v == std::string(1, '\x01')) return true;
    unsigned low = static_cast<unsigned char>(v[0]);
    return (low & 1) && (low & 2);
}

// An integer atom's text (not beginning "00") read as a magnitude modulo 2^64. The text's code is
// 4N + 3 or 4N + 1, so bits 2 to 65 are N modulo 2^64, and reading the digits with wrapping
// arithmetic gives exactly that in one pass. Bytes that are no digit count as their code minus
// 48, or 0 when that is negative, as the text-to-code conversion reads them.
uint64_t integer_text_magnitude(const char* text, size_t n) {
    size_t i = (n > 1 && text[0] == '0') ? 1 : 0;
    uint64_t m = 0;
    for (; i < n; ++i) {
        int d = int(static_cast<unsigned char>(text[i])) - 48;
        m = m * 10 + uint64_t(d < 0 ? 0 : d);
    }
    return m;
}

// True for a number atom of the integer kind whose text is read by the fast path.
bool is_integer_atom_text(const char* text) {
    return is_digit(static_cast<unsigned char>(text[0])) && !(text[0] == '0' && text[1] == '0');
}

// The decimal digits of v, written backwards into a small buffer: every
// integer a builtin answers passes through here.
std::string unsigned_text(uint64_t v) {
    char buf[20];
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return std::string(p, end);
}

}  // namespace

bool number_is_integer(TermRef t) {
    const Term* c = t.get();
    if (term_header_is_atom(c)) {
        const char* s = term_text_cell(c);
        if (s[0] == 'K') return true;
        if (s[0] == '0') return s[1] != '0';
        return s[0] >= '1' && s[0] <= '9';
    }
    const Term* first = term_left_cell(c);
    if (term_header_is_atom(first)) return false;
    return term_first_byte(term_left_cell(first)) == 'J' &&
           term_first_byte(term_right_cell(first)) == 'K';
}

void assert_integer(TermRef t) {
    VOR_ASSERT(number_is_integer(std::move(t)));
}

bool number_is_natural(TermRef t) {
    const Term* c = t.get();
    if (term_header_is_atom(c)) {
        const char* s = term_text_cell(c);
        if (s[0] == 'K') return true;
        if (s[0] == '0') return s[1] == '\0';
        return s[0] >= '1' && s[0] <= '9';
    }
    return number_is_integer(t) && number_is_nonnegative(t);
}

void assert_natural(TermRef t) {
    VOR_ASSERT(number_is_natural(std::move(t)));
}

bool number_is_nonnegative(TermRef t) {
    const Term* c = t.get();
    if (!term_header_is_atom(c)) return code_is_nonnegative(number_to_bits(std::move(t)));
    const char* s = term_text_cell(c);
    if (s[0] == '0') return s[1] == '\0';
    return true;
}

int64_t term_to_int(TermRef t) {
    const Term* c = t.get();
    if (term_header_is_atom(c)) {
        const char* s = term_text_cell(c);
        if (s[0] == 'K') return 0;
        if (is_integer_atom_text(s)) {
            uint64_t m = integer_text_magnitude(s, term_cell_text_length(c));
            bool nonnegative = s[0] != '0' || s[1] == '\0';
            return int64_t(nonnegative ? m : 0 - m);
        }
    }
    bool nonnegative = number_is_nonnegative(t);
    uint64_t m = number_to_uint64(std::move(t));
    return int64_t(nonnegative ? m : 0 - m);
}

int64_t term_to_int_consume(TermRef t) {
    TermRef copy = t;
    int64_t v = term_to_int(std::move(copy));
    termref_release(std::move(t));
    return v;
}

TermRef term_from_int(int64_t n) {
    // 21 bytes: the sign mark and the 20 digits of 2^64, written from the end.
    char text[21];
    char* p = text + sizeof text;
    uint64_t m = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    do {
        *--p = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (n < 0) *--p = '0';
    return TermRef(term_make_atom_bytes(p, size_t(text + sizeof text - p)));
}

TermRef term_from_uint64(uint64_t v) {
    return termref_from_string(unsigned_text(v));
}

uint64_t number_to_uint64(TermRef t) {
    const Term* c = t.get();
    if (term_header_is_atom(c)) {
        const char* s = term_text_cell(c);
        if (s[0] == 'K') return 0;
        if (is_integer_atom_text(s)) return integer_text_magnitude(s, term_cell_text_length(c));
    }
    return code_magnitude_bits(number_to_bits(std::move(t)));
}
