// Number texts: the signed decimal texts of integer atoms, and the arithmetic on them.
#include "numbers/number_text.h"

#include "numbers/bignum.h"
#include "numbers/bits.h"
#include "numbers/number_code.h"
#include "term/fail.h"

namespace {

bool valid(const std::string& t) {
    if (t.empty()) return false;
    if (t[0] != '0') return t[0] >= '1' && t[0] <= '9';
    // A second '0' is refused because it would begin an exact number's text, and because zero has
    // no negative form.
    return t.size() == 1 || t[1] != '0';
}

// The magnitude part of a valid text, without its sign mark.
std::string magnitude_of(const std::string& t) {
    // The comparison serves as the start index, 1 when there is a mark to skip and 0 otherwise:
    // "05" gives "5" and "5" stays. Zero gives an empty magnitude.
    return t == "0" ? std::string() : t.substr(t[0] == '0');
}

std::string signed_text(bool nonnegative, std::string magnitude) {
    // Zero must stay unmarked: "05" plus "5" arrives here as a negative "0", and a mark would make
    // it "00", an exact number's text.
    if (magnitude == "0") return magnitude;
    return nonnegative ? magnitude : "0" + magnitude;
}

// Magnitudes below 10^18 are added in machine words; longer ones in limbs.
constexpr size_t kSmallDigits = 18;

// Validity covers no more than the first two characters, so a later byte that is no digit can
// arrive here and counts as 0. The empty magnitude of zero gives 0. Callers keep to 18 digits, so
// the word cannot overflow.
uint64_t small_value(const std::string& m) {
    uint64_t v = 0;
    for (char c : m) v = v * 10 + ((c >= '0' && c <= '9') ? uint64_t(c - '0') : 0);
    return v;
}

}  // namespace

bool is_number_text(std::string text) {
    return valid(text);
}

void assert_number_text(std::string text) {
    VOR_ASSERT(valid(text));
}

bool number_text_is_nonnegative(std::string text) {
    VOR_ASSERT(valid(text));
    return text == "0" || text[0] != '0';
}

std::string number_text_to_digits(std::string text) {
    VOR_ASSERT(valid(text));
    // A valid text has at most one leading zero, the sign mark or zero itself. Stopping the
    // reversed copy short of it turns "012" into "21".
    size_t start = 0;
    while (start < text.size() && text[start] == '0') ++start;
    return std::string(text.rbegin(), text.rend() - std::ptrdiff_t(start));
}

std::string number_text_from_magnitude(bool nonnegative, std::string magnitude) {
    VOR_ASSERT(!magnitude.empty());
    if (magnitude == "0") return magnitude;
    // A leading zero here would later be read as a sign mark, turning 5 into minus five.
    VOR_ASSERT(magnitude[0] != '0');
    return signed_text(nonnegative, std::move(magnitude));
}

std::string number_text_negate(std::string text) {
    VOR_ASSERT(valid(text));
    if (text == "0") return text;
    if (text[0] != '0') return "0" + text;
    return text.substr(1);
}

std::string number_text_add(std::string a, std::string b) {
    VOR_ASSERT(valid(a) && valid(b));
    bool sa = a == "0" || a[0] != '0';
    bool sb = b == "0" || b[0] != '0';
    std::string ma = magnitude_of(a), mb = magnitude_of(b);
    if (ma.size() <= kSmallDigits && mb.size() <= kSmallDigits) {
        uint64_t x = small_value(ma), y = small_value(mb);
        // Two magnitudes below 10^18 sum to less than 2 * 10^18, which fits the word. With unlike
        // signs the smaller is taken from the larger, so the difference cannot wrap, and the
        // larger one's sign wins: "7" plus "010" gives "03".
        if (sa == sb) return signed_text(sa, std::to_string(x + y));
        if (x < y) return signed_text(sb, std::to_string(y - x));
        return signed_text(sa, std::to_string(x - y));
    }
    DecimalLimbs x = decimal_limbs_from_text(ma), y = decimal_limbs_from_text(mb);
    if (sa == sb) return signed_text(sa, decimal_limbs_to_text(decimal_limbs_add(x, y)));
    // Limbs carry no sign, so the order is settled first and the larger magnitude is always the
    // one subtracted from.
    if (decimal_limbs_compare(x, y) < 0)
        return signed_text(sb, decimal_limbs_to_text(decimal_limbs_sub(y, x)));
    return signed_text(sa, decimal_limbs_to_text(decimal_limbs_sub(x, y)));
}

std::string number_text_half(std::string text) {
    VOR_ASSERT(valid(text));
    if (text == "0") return text;
    bool s = text[0] != '0';
    DecimalLimbs m = decimal_limbs_from_text(magnitude_of(text));
    DecimalLimbs q;
    // Dividing the magnitude apart from the sign is what rounds toward zero: "07" halves to "03",
    // not to minus four.
    decimal_limbs_divmod(m, DecimalLimbs{2}, &q, nullptr);
    return signed_text(s, decimal_limbs_to_text(q));
}

TermRef number_atom_from_text(std::string text) {
    VOR_ASSERT(valid(text));
    return termref_from_string(std::move(text));
}

std::string number_text_to_bits(std::string text) {
    // The code 4m + 2s + 1 becomes 2m + s: "5" has the code 23 and gives 11.
    return bits_half(number_to_bits(termref_from_string(std::move(text))));
}
