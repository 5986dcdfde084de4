// Exact-number terms: kind test, BitNumber of a term, and the product, difference, remainder,
// order and conversion to a real that the builtins use on exact operands.
#include "numbers/exact.h"

#include "numbers/bitnum.h"
#include "numbers/bits.h"
#include "numbers/number_code.h"
#include "numbers/real.h"
#include "term/fail.h"

namespace {

TermRef failure() {
    return termref_from_text("Z");
}

// The double of exponent field 2047 whose mantissa has only bits 51 and 48 set.
constexpr uint64_t kOutOfRangeNaN = 0x7ff9000000000000ull;

double double_of_bits(uint64_t w) {
    double d;
    __builtin_memcpy(&d, &w, sizeof d);
    return d;
}

uint64_t bits_of_double(double d) {
    uint64_t w;
    __builtin_memcpy(&w, &d, sizeof w);
    return w;
}

// The code of a number term in words; false for a bit list with a malformed cell. A number atom
// is read straight from its text.
bool code_words(const TermRef& t, BinaryWords* code) {
    const Term* c = t.get();
    if (term_header_is_atom(c)) {
        *code =
            bits_words_from_number_text(std::string(term_text_cell(c), term_cell_text_length(c)));
        return true;
    }
    std::string v = number_to_bits(t);
    if (v.empty()) return false;
    *code = binary_words_from_bytes(v);
    return true;
}

// 10: the peak bytes of a product per decimal digit of its operands. A digit is 0.42 bytes of
// code; the codes, their parts and the product's words take under 3 bytes per digit, the
// product's code up to twice its words, its text 2.41 bytes per byte of code, and the conversion
// to decimal under 5 bytes per byte of code.
constexpr uint64_t kMulBytesPerDigit = 10;

// The decimal digits a number's code stands for, at least: its atom's, or a list's own cells
// (a cell is one bit, under a third of a digit) and the digits of the atom it ends in.
uint64_t code_digits(const TermRef& t) {
    uint64_t cells = 0;
    const Term* c = t.get();
    for (; !term_header_is_atom(c); c = term_right_cell(c)) ++cells;
    return cells / 3 + 1 + term_cell_text_length(c);
}

// The product of two exact numbers' parts.
BitnumParts parts_mul(const BitnumParts& x, const BitnumParts& y) {
    BitnumParts p;
    p.sign = x.sign == y.sign;
    p.m = binary_words_mul(x.m, y.m);
    p.f = x.f + y.f;
    return p;
}

TermRef parts_to_term(const BitnumParts& x) {
    return termref_from_string(bits_words_to_number_text(bitnum_parts_to_code(x)));
}

// True when the product of x and y, and the text of an answer that long, fit in byte_limit. The
// product's words take the bytes of both operands' words; its code interleaves the whole digits
// with the fraction digits, which take two bits each, so the code has at most 2 (64 W + F) bits
// for W words and F fraction digits, and writing it out takes kNumberTextBytesPerCodeByte per
// byte of it.
bool product_fits(const BitnumParts& x, const BitnumParts& y, uint64_t byte_limit) {
    uint64_t words = uint64_t(x.m.size()) + y.m.size();
    uint64_t per_code_byte = byte_limit / (kNumberTextBytesPerCodeByte + 1);
    // The fraction counts are bounded by the memory they were made in; each is compared first,
    // so their sum cannot overflow.
    if (x.f / 4 > per_code_byte || y.f / 4 > per_code_byte) return false;
    return 16 * words + (x.f + y.f) / 4 + 1 <= per_code_byte;
}

}  // namespace

bool is_exact_number(TermRef t) {
    const Term* c = t.get();
    if (term_header_is_atom(c)) {
        const char* s = term_text_cell(c);
        // The second byte is read only when the first is '0', so the one-character text "0" stops
        // at its terminator and counts as an integer, not as exact.
        return s[0] == '0' && s[1] == '0';
    }
    const Term* first = term_left_cell(c);
    if (term_header_is_atom(first)) return false;
    // A first cell (J H) is a clear bit 0, which makes the code even; even codes are the exact
    // numbers.
    return term_first_byte(term_left_cell(first)) == 'J' &&
           term_first_byte(term_right_cell(first)) == 'H';
}

void assert_exact_number(TermRef t) {
    VOR_ASSERT(is_exact_number(std::move(t)));
}

std::string exact_number_to_bitnum(TermRef t) {
    assert_exact_number(t);
    // The shift drops the kind bit, which leaves the sign in bit 0 and the digits above it. The
    // assertion looks no further than a list's first cell, so callers must still test for an empty
    // result.
    return bits_half(number_to_bits(std::move(t)));
}

TermRef exact_number_mul(TermRef a, TermRef b) {
    assert_exact_number(a);
    assert_exact_number(b);
    // The product of the words M / 2^F of the two numbers, with no BitNumber string between.
    BinaryWords ca, cb;
    if (!code_words(a, &ca)) return failure();
    BitnumParts x = bitnum_parts_of_code(ca);
    // A square reads its operand once.
    if (a.get() == b.get()) return parts_to_term(parts_mul(x, x));
    if (!code_words(b, &cb)) return failure();
    return parts_to_term(parts_mul(x, bitnum_parts_of_code(cb)));
}

TermRef exact_number_pow(TermRef base, const BinaryWords& e, uint64_t byte_limit) {
    assert_exact_number(base);
    uint64_t top = binary_words_bit_length(e);
    VOR_ASSERT(top >= 1);
    if (top == 1) return base;
    BinaryWords code;
    if (!code_words(base, &code)) return failure();
    BitnumParts x = bitnum_parts_of_code(code);
    BitnumParts r = x;
    for (uint64_t i = top - 1; i-- > 0;) {
        if (!product_fits(r, r, byte_limit)) return failure();
        r = parts_mul(r, r);
        if (!binary_words_bit(e, i)) continue;
        if (!product_fits(r, x, byte_limit)) return failure();
        r = parts_mul(r, x);
    }
    return parts_to_term(r);
}

uint64_t exact_number_mul_bytes(const TermRef& a, const TermRef& b) {
    return kMulBytesPerDigit * (code_digits(a) + code_digits(b));
}

TermRef exact_number_sub(TermRef a, TermRef b) {
    std::string x = exact_number_to_bitnum(std::move(a));
    std::string y = exact_number_to_bitnum(std::move(b));
    if (x.empty() || y.empty()) return failure();
    return bitnum_to_term(bitnum_add(std::move(x), bitnum_negate(std::move(y))));
}

TermRef exact_number_mod(TermRef a, TermRef b) {
    std::string x = exact_number_to_bitnum(std::move(a));
    std::string y = exact_number_to_bitnum(std::move(b));
    if (x.empty() || y.empty()) return failure();
    std::string r = bitnum_mod(std::move(x), std::move(y));
    // A zero divisor comes back as the text "Z", which is no BitNumber and must be caught before
    // the conversion to a term.
    if (r == "Z") return failure();
    return bitnum_to_term(std::move(r));
}

bool exact_number_compare(TermRef a, TermRef b) {
    std::string x = exact_number_to_bitnum(std::move(a));
    std::string y = exact_number_to_bitnum(std::move(b));
    if (x.empty() || y.empty()) return false;
    bool sa = bitnum_sign(x), sb = bitnum_sign(y);
    // A set sign bit means non-negative, so with unlike signs a is the smaller exactly when b is
    // the non-negative one.
    if (sa != sb) return sb;
    // Magnitudes are compared with both sign bits set.
    x[0] = char(x[0] | 1);
    y[0] = char(y[0] | 1);
    // Among negative numbers the larger magnitude is the smaller value, so the operands swap: for
    // -5 and -3 the test is 3 < 5, which is true.
    if (sa) return bitnum_magnitude_less(std::move(x), std::move(y));
    return bitnum_magnitude_less(std::move(y), std::move(x));
}

TermRef exact_number_to_real(TermRef t) {
    std::string s = exact_number_to_bitnum(std::move(t));
    if (s.empty()) return failure();
    if (bitnum_is_zero(s)) return real_atom_from_double(0.0);
    bool sign = bitnum_sign(s);
    std::string magnitude = s;
    magnitude[0] = char(magnitude[0] | 1);
    int64_t e = bitnum_top_exponent(magnitude);
    if (e > 1023 || e < -1074) return real_atom_from_double(double_of_bits(kOutOfRangeNaN));
    uint64_t w = bits_of_double(sign ? 1.0 : -1.0);
    if (e >= -1022) {
        w = bits_of_double(double_with_exponent(e + 1023, double_of_bits(w)));
        for (int64_t j = 51; j >= 0; --j) w = u64_with_bit(j, bitnum_digit(e - 52 + j, s), w);
    } else {
        w = bits_of_double(double_with_exponent(0, double_of_bits(w)));
        for (int64_t p = 0; p <= 51; ++p) w = u64_with_bit(p, bitnum_digit(p - 1074, s), w);
    }
    return term_from_double(double_of_bits(w));
}
