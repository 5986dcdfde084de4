// Integer arithmetic on integer terms, and the conversions of an integer into an exact number, a
// double and its bits.
//
// The results are those of digit-by-digit decimal arithmetic on the operands' texts; operands of
// up to 18 digits are computed in machine words and longer ones in nine-digit limbs.
#include "numbers/arith.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "numbers/bignum.h"
#include "numbers/bits.h"
#include "numbers/decimal_word.h"
#include "numbers/integer.h"
#include "numbers/number_code.h"
#include "numbers/number_text.h"
#include "numbers/real.h"
#include "numbers/small_integer.h"
#include "term/fail.h"

namespace {

// An integer operand read from its text: the sign and the ordinary decimal magnitude ("0" for
// zero). usable is false for an operand that only looks like an integer.
struct Operand {
    bool usable = false;
    bool nonnegative = true;
    std::string magnitude;
};

bool all_digits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// The operand text: the atom's own text, or a list's canonical text ("Z" when malformed).
std::string operand_text(const TermRef& t) {
    VOR_ASSERT(number_is_integer(t));
    if (!term_is_pair(t)) return term_first_char(t) == 'K' ? "0" : term_atom_text(t);
    return number_to_text(t);
}

Operand operand_of(const TermRef& t) {
    Operand op;
    std::string text = operand_text(t);
    if (!all_digits(text)) return op;
    op.usable = true;
    op.nonnegative = text == "0" || text[0] != '0';
    op.magnitude = text == "0" || text[0] != '0' ? text : text.substr(1);
    return op;
}

TermRef failure() {
    return termref_from_text("Z");
}

TermRef signed_atom(bool nonnegative, std::string magnitude) {
    return number_atom_from_text(number_text_from_magnitude(nonnegative, std::move(magnitude)));
}

// Magnitudes below 10^18 are computed in machine words.
constexpr size_t kSmallDigits = 18;

bool small(const std::string& m) {
    return m.size() <= kSmallDigits;
}

uint64_t small_value(const std::string& m) {
    uint64_t v = 0;
    for (char c : m) v = v * 10 + uint64_t(c - '0');
    return v;
}

std::string u128_text(unsigned __int128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v) {
        s.push_back(char('0' + int(v % 10)));
        v /= 10;
    }
    return std::string(s.rbegin(), s.rend());
}

std::string magnitude_product(const std::string& a, const std::string& b) {
    if (small(a) && small(b)) return u128_text((unsigned __int128)small_value(a) * small_value(b));
    return decimal_text_mul(a, b);
}

// Quotient rounded down or up, and remainder, of two magnitudes; b is not zero.
void magnitude_divide(const std::string& a, const std::string& b, bool round_down,
                      std::string* quotient, std::string* remainder) {
    if (small(a) && small(b)) {
        uint64_t x = small_value(a), y = small_value(b);
        uint64_t q = x / y, r = x % y;
        if (!round_down && r) ++q;
        if (quotient) *quotient = std::to_string(q);
        if (remainder) *remainder = std::to_string(r);
        return;
    }
    decimal_text_divmod(a, b, round_down, quotient, remainder);
}

int magnitude_compare(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a < b ? -1 : (a == b ? 0 : 1);
}

// Reads an integer atom of at most 18 digits straight from its cell; false for any other term.
bool small_atom(const TermRef& t, int64_t* value) {
    return number_small_atom(t.get(), value);
}

// The atom of a value known to fit in 64 bits.
TermRef small_result(__int128 v) {
    return term_from_int(int64_t(v));
}

bool fits(__int128 v) {
    return v >= INT64_MIN && v <= INT64_MAX;
}

uint64_t magnitude_of(int64_t v) {
    return v < 0 ? uint64_t(-v) : uint64_t(v);
}

// A long atom operand and a small one: the sum of (the long one, negated when flip) and the
// small one in one pass over the digits. The long one has more than 18 digits, so its magnitude
// exceeds the small one's.
bool long_plus_small(const TermRef& long_one, bool flip, int64_t small_one, TermRef* result) {
    DecimalView v;
    if (!decimal_view_of_atom(long_one.get(), &v)) return false;
    bool negative = v.negative != flip;
    uint64_t s = magnitude_of(small_one);
    *result = negative == (small_one < 0) ? decimal_add_word(v, s, negative)
                                          : decimal_sub_word(v, s, negative);
    return true;
}

// A long atom operand times a small one below 10^9, in one pass over the digits.
bool long_times_small(const TermRef& long_one, int64_t small_one, TermRef* result) {
    uint64_t m = magnitude_of(small_one);
    return m < kDecimalWordLimit && decimal_mul_atom(long_one.get(), m, small_one < 0, result);
}

// 2^30 digits: a power with a longer result could not be held in memory.
constexpr double kMaxPowerDigits = double(1u << 30);

// 8: the bytes per digit of a result that a product, quotient or power takes at its peak: the
// operands and the result in binary, GMP's scratch, the decimal digits it writes and the atom
// made from them (a power of 1.5 million digits peaks at 4.4 bytes per digit, a square at 6).
constexpr uint64_t kWorkBytesPerDigit = 8;

// The digits of base^e for a base magnitude other than 0 and 1, at least: log10 of the base from
// its leading digits, enough to bound the result's length.
double power_digits(const std::string& base, uint64_t e) {
    double lead = std::strtod(base.substr(0, 15).c_str(), nullptr);
    double log_base = std::log10(lead) + double(base.size() - std::min<size_t>(15, base.size()));
    return double(e) * log_base;
}

// The digits of an integer atom's text; a bit list holds far more bytes in its cells than its
// digits need, so its digits are counted as none.
uint64_t atom_digits(const TermRef& t) {
    return term_is_pair(t) ? 0 : term_cell_text_length(t.get());
}

}  // namespace

TermRef number_add(TermRef a, TermRef b) {
    int64_t x0 = 0, y0 = 0;
    bool xs = small_atom(a, &x0), ys = small_atom(b, &y0);
    if (xs && ys) return small_result(__int128(x0) + y0);
    TermRef r;
    if (ys && long_plus_small(a, false, y0, &r)) return r;
    if (xs && long_plus_small(b, false, x0, &r)) return r;
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return failure();
    return number_atom_from_text(
        number_text_add(number_text_from_magnitude(x.nonnegative, x.magnitude),
                        number_text_from_magnitude(y.nonnegative, y.magnitude)));
}

TermRef number_sub(TermRef a, TermRef b) {
    int64_t x0 = 0, y0 = 0;
    bool xs = small_atom(a, &x0), ys = small_atom(b, &y0);
    if (xs && ys) return small_result(__int128(x0) - y0);
    TermRef r;
    if (ys && long_plus_small(a, false, -y0, &r)) return r;
    if (xs && long_plus_small(b, true, x0, &r)) return r;
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return failure();
    return number_atom_from_text(
        number_text_add(number_text_from_magnitude(x.nonnegative, x.magnitude),
                        number_text_from_magnitude(!y.nonnegative, y.magnitude)));
}

bool number_mul_long_by_small(const TermRef& a, const TermRef& b, TermRef* product) {
    int64_t x0 = 0, y0 = 0;
    bool xs = small_atom(a, &x0), ys = small_atom(b, &y0);
    if (ys && !xs) return long_times_small(a, y0, product);
    if (xs && !ys) return long_times_small(b, x0, product);
    return false;
}

TermRef number_mul(TermRef a, TermRef b) {
    int64_t x0 = 0, y0 = 0;
    bool xs = small_atom(a, &x0), ys = small_atom(b, &y0);
    if (xs && ys && fits(__int128(x0) * y0)) return small_result(__int128(x0) * y0);
    TermRef r;
    if (number_mul_long_by_small(a, b, &r)) return r;
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return failure();
    return signed_atom(x.nonnegative == y.nonnegative, magnitude_product(x.magnitude, y.magnitude));
}

TermRef number_div(TermRef a, TermRef b) {
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return failure();
    if (y.magnitude == "0") return failure();
    bool same = x.nonnegative == y.nonnegative;
    std::string q;
    magnitude_divide(x.magnitude, y.magnitude, same, &q, nullptr);
    return signed_atom(same, q);
}

TermRef natural_divide(bool round_down, TermRef a, TermRef b) {
    assert_natural(a);
    assert_natural(b);
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return failure();
    VOR_ASSERT(y.magnitude != "0");
    std::string q;
    magnitude_divide(x.magnitude, y.magnitude, round_down, &q, nullptr);
    return signed_atom(true, q);
}

TermRef number_mod(TermRef a, TermRef b) {
    if (number_is_zero(b)) return failure();
    int64_t y0;
    DecimalView v;
    if (small_atom(b, &y0) && decimal_view_of_atom(a.get(), &v)) {
        // |a| mod |b| in one pass; the signs decide as below.
        uint64_t m = magnitude_of(y0), r = decimal_mod_word(v, m);
        if (v.negative != (y0 < 0) && r != 0) r = m - r;
        return term_from_int(int64_t(r));
    }
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return failure();
    std::string r;
    magnitude_divide(x.magnitude, y.magnitude, true, nullptr, &r);
    if (x.nonnegative == y.nonnegative || r == "0") return signed_atom(true, r);
    return signed_atom(true,
                       decimal_limbs_to_text(decimal_limbs_sub(decimal_limbs_from_text(y.magnitude),
                                                               decimal_limbs_from_text(r))));
}

TermRef number_pow(TermRef base, TermRef exponent) {
    Operand x = operand_of(base), e = operand_of(exponent);
    if (!x.usable || !e.usable) return failure();
    if (!e.nonnegative) return termref_from_text("0");
    if (e.magnitude == "0") return termref_from_text("1");
    bool odd = (e.magnitude.back() - '0') % 2 == 1;
    bool nonnegative = x.nonnegative || !odd;
    if (x.magnitude == "0" || x.magnitude == "1") return signed_atom(nonnegative, x.magnitude);
    if (e.magnitude.size() > 19 ||
        power_digits(x.magnitude, small_value(e.magnitude)) > kMaxPowerDigits)
        return failure();
    return signed_atom(nonnegative, decimal_text_pow(x.magnitude, small_value(e.magnitude)));
}

uint64_t number_mul_bytes(const TermRef& a, const TermRef& b) {
    return kWorkBytesPerDigit * (atom_digits(a) + atom_digits(b));
}

uint64_t number_div_bytes(const TermRef& a, const TermRef& b) {
    return kWorkBytesPerDigit * std::max(atom_digits(a), atom_digits(b));
}

uint64_t number_pow_bytes(const TermRef& base, const TermRef& exponent) {
    Operand x = operand_of(base), e = operand_of(exponent);
    if (!x.usable || !e.usable || !e.nonnegative) return 0;
    if (x.magnitude == "0" || x.magnitude == "1") return 0;
    if (e.magnitude.size() > 19) return UINT64_MAX;
    double digits = power_digits(x.magnitude, small_value(e.magnitude));
    if (digits > kMaxPowerDigits) return UINT64_MAX;
    return kWorkBytesPerDigit * (uint64_t(digits) + 1);
}

bool number_less(TermRef a, TermRef b) {
    int64_t x0 = 0, y0 = 0;
    if (small_atom(a, &x0) && small_atom(b, &y0)) return x0 < y0;
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return false;
    if (x.nonnegative != y.nonnegative) return y.nonnegative;
    int c = magnitude_compare(x.magnitude, y.magnitude);
    return x.nonnegative ? c < 0 : c > 0;
}

bool number_greater_equal(TermRef a, TermRef b) {
    int64_t x0 = 0, y0 = 0;
    if (small_atom(a, &x0) && small_atom(b, &y0)) return x0 >= y0;
    Operand x = operand_of(a), y = operand_of(b);
    if (!x.usable || !y.usable) return false;
    if (x.nonnegative != y.nonnegative) return x.nonnegative;
    int c = magnitude_compare(x.magnitude, y.magnitude);
    return x.nonnegative ? c >= 0 : c <= 0;
}

TermRef number_negate(TermRef a) {
    assert_integer(a);
    if (term_is_pair(a)) {
        std::string text = number_to_text(a);
        if (!all_digits(text)) return failure();
        a = termref_from_string(std::move(text));
    }
    std::string text = term_atom_text(a);
    if (text[0] == 'K' || text == "0") return a;
    // Moving the sign mark of a text with other bytes could leave no number at all ("0x" -> "x").
    if (!all_digits(text)) return failure();
    if (text[0] != '0') return termref_from_string("0" + text);
    return termref_from_string(text.substr(1));
}

TermRef number_abs(TermRef a) {
    if (!term_is_pair(a)) {
        unsigned char f = term_first_char(a);
        if (f == 'K' || (f >= '1' && f <= '9')) return a;
        VOR_ASSERT(f == '0');
        std::string text = term_atom_text(a);
        if (text == "0") return a;
        // Dropping the sign mark of a text with other bytes could leave no number ("0x" -> "x").
        if (!all_digits(text)) return failure();
        return termref_from_string(text.substr(1));
    }
    TermRef first = term_left(a);
    VOR_ASSERT(term_is_pair(first));
    VOR_ASSERT(term_first_char(term_left(first)) == 'J');
    VOR_ASSERT(term_first_char(term_right(first)) == 'K');
    std::string v = number_to_bits(std::move(a));
    if (v.empty()) return failure();
    bits_put(1, true, v);
    return bits_to_number_term(std::move(v));
}

bool number_is_zero(TermRef a) {
    if (!term_is_pair(a)) {
        if (term_first_char(a) == 'K') return true;
        return term_atom_text(a) == "0";
    }
    return number_to_bits(std::move(a)) == std::string(1, '\x03');
}

bool number_is_even(TermRef a) {
    Operand x = operand_of(a);
    if (!x.usable) return false;
    return (x.magnitude.back() - '0') % 2 == 0;
}

bool number_is_odd(TermRef a) {
    assert_integer(a);
    if (term_is_pair(a)) return number_low_bit(std::move(a));
    std::string text = term_atom_text(a);
    if (text == "0" || text[0] == 'K') return false;
    char last = text.back();
    return last == '1' || last == '3' || last == '5' || last == '7' || last == '9';
}

std::string number_reversed_digits(TermRef a) {
    Operand x = operand_of(a);
    if (!x.usable || x.magnitude == "0") return std::string();
    return std::string(x.magnitude.rbegin(), x.magnitude.rend());
}

uint64_t number_bit_count(TermRef a) {
    assert_integer(a);
    std::string v = term_is_pair(a) || term_first_char(a) == 'K'
                        ? number_to_bits(std::move(a))
                        : decimal_text_to_bits(term_atom_text(a));
    if (v.empty()) return 0;
    return uint64_t(bits_size(std::move(v)));
}

std::string integer_to_bits(TermRef a) {
    assert_integer(a);
    if (!term_is_pair(a)) return number_text_to_bits(term_atom_text(a));
    std::string v = number_to_bits(std::move(a));
    if (v.empty()) return v;
    return bits_trim(bits_half(std::move(v)));
}

TermRef integer_to_exact_number(TermRef a) {
    if (term_is_pair(a) && number_to_bits(a).empty()) return failure();
    std::string w = integer_to_bits(std::move(a));
    BinaryWords words = binary_words_from_bytes(w);
    if (binary_words_bit_length(words) <= 1) return termref_from_text("00");
    // Integer digit i of the magnitude (bit i + 1 of w) goes to bit 2i + 2 of the exact code,
    // which is bit 2i + 1, the digit of 2^i, of its BitNumber.
    uint64_t bits = binary_words_bit_length(words);
    std::string e((2 * bits + 7) / 8 + 1, '\0');
    if (binary_words_bit(words, 0)) bits_put(1, true, e);
    for (uint64_t i = 1; i < bits; ++i)
        if (binary_words_bit(words, i)) bits_put(int64_t(2 * i), true, e);
    return termref_from_string(bits_to_number_text(std::move(e)));
}

TermRef number_to_real(TermRef a) {
    assert_integer(a);
    bool nonnegative = number_is_nonnegative(a);
    TermRef magnitude = number_abs(std::move(a));
    if (term_is_pair(magnitude)) return failure();
    std::string text = term_atom_text(magnitude);
    if (text == "Z") return failure();
    if (!nonnegative) text.insert(text.begin(), '-');
    return term_from_double(std::strtod(text.c_str(), nullptr));
}
