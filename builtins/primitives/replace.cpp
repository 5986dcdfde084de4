// Element replacement: one byte or bit of a value, in place when nothing else holds it.
#include "builtins/primitives/replace.h"

#include <cstring>
#include <string>

#include "builtins/primitives/frame.h"
#include "numbers/bits.h"
#include "numbers/number_code.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// 64: the bits of a real's IEEE-754 pattern.
constexpr int64_t kRealBits = 64;

// The new bit of a real or number: an atom whose text begins "K" (1) or "H" (0), tested by its
// first byte only; false when the element is no such atom.
bool truth_element(const TermRef& element, bool* bit) {
    if (term_is_pair(element)) return false;
    unsigned char c = term_first_char(element);
    if (c != 'K' && c != 'H') return false;
    *bit = c == 'K';
    return true;
}

// The new byte of a raw value or text: the low 8 bits of an integer argument, in two's
// complement; false when the element is no integer.
bool byte_element(const TermRef& element, char* byte) {
    int64_t v;
    if (!frame_integer_argument(element, &v)) return false;
    *byte = static_cast<char>(static_cast<unsigned char>(uint64_t(v) & 0xff));
    return true;
}

// Turns a negative index of n elements around; false when it lies outside 0..n-1.
bool element_index(int64_t* i, uint64_t n) {
    if (*i < 0) *i += int64_t(n);
    return *i >= 0 && uint64_t(*i) < n;
}

TermRef replace_raw(TermRef target, int64_t i, const TermRef& element) {
    char b;
    if (!byte_element(element, &b)) return frame_fail();
    if (!element_index(&i, raw_payload_length(target))) return frame_fail();
    uint64_t offset = raw_payload_offset(target);
    if (frame_sole_holder(target)) {
        term_text_bytes(target.get())[offset + uint64_t(i)] = b;
        return target;
    }
    std::string payload(term_text_cell(target.get()) + offset, raw_payload_length(target));
    payload[size_t(i)] = b;
    return make_raw_atom(std::move(payload));
}

TermRef replace_text(TermRef target, int64_t i, const TermRef& element) {
    char b;
    if (!byte_element(element, &b)) return frame_fail();
    // A text atom is read in its cell; a text made of pairs is flattened once.
    bool atom = !term_is_pair(target);
    std::string flat;
    const char* inner;
    uint64_t n;
    if (atom) {
        inner = term_text_cell(target.get()) + 1;
        n = term_cell_text_length(target.get()) - 2;
    } else {
        flat = bracket_inner_text(target);
        inner = flat.data();
        n = flat.size();
    }
    if (!element_index(&i, n)) return frame_fail();
    // The brackets of a nested group are never replaced, and none is written in, so the text
    // stays a well-formed text.
    if (inner[i] == '[' || inner[i] == ']' || b == '[' || b == ']') return frame_fail();
    if (atom && frame_sole_holder(target)) {
        term_text_bytes(target.get())[1 + i] = b;
        return target;
    }
    if (atom) flat.assign(inner, n);
    flat[size_t(i)] = b;
    return term_from_bracket_text(std::move(flat));
}

TermRef replace_real_bit(const TermRef& target, int64_t i, const TermRef& element) {
    // The index is tested before the element.
    if (i < -kRealBits || i >= kRealBits) return frame_fail();
    bool bit;
    if (!truth_element(element, &bit)) return frame_fail();
    if (i < 0) i += kRealBits;
    uint64_t pattern;
    std::memcpy(&pattern, term_text_cell(target.get()) + 1, sizeof pattern);
    pattern = bit ? pattern | (uint64_t{1} << i) : pattern & ~(uint64_t{1} << i);
    // The pattern goes into the atom byte for byte, so that no NaN payload is altered.
    std::string text(1, ' ');
    text.append(reinterpret_cast<const char*>(&pattern), sizeof pattern);
    return termref_from_string(std::move(text));
}

TermRef replace_number_bit(const TermRef& target, int64_t i, const TermRef& element) {
    bool bit;
    if (!truth_element(element, &bit)) return frame_fail();
    if (!frame_number_is_well_formed(target)) return frame_fail();
    std::string v = number_to_bits(target);
    int64_t n = bits_size(v);
    if (i < -n) return frame_fail();
    if (i < 0) i += n;
    if (i >= bits_capacity(v)) {
        // Clearing a bit the vector does not hold changes nothing; setting one far above it
        // needs a vector of that many bits.
        if (!bit) return bits_to_number_term(std::move(v));
        // The grown vector and its atom's text must fit.
        if (!frame_product_fits(uint64_t(i) / 8 + 1, kNumberTextBytesPerCodeByte))
            return frame_fail();
    }
    bits_put(i, bit, v);
    if (bits_is_zero(v)) return frame_fail();
    return bits_to_number_term(bits_trim(std::move(v)));
}

}  // namespace

TermRef builtin_cork(TermRef application) {
    TermRef target = frame_argument(application, 1, 3);
    TermRef index = frame_argument(application, 2, 3);
    TermRef element = frame_argument(application, 3, 3);
    int64_t i;
    if (!frame_integer_argument(index, &i)) return frame_fail();
    return frame_answer([&] {
        switch (frame_kind(target)) {
            case 'a': return replace_raw(std::move(target), i, element);
            case 'u': return replace_text(std::move(target), i, element);
            case 'e': return replace_real_bit(target, i, element);
            case 'i':
            case 'o': return replace_number_bit(target, i, element);
            default: return frame_fail();
        }
    });
}

namespace {

// clang-format off
const BuiltinRow kReplaceRows[] = {
    {"cork", 3, builtin_cork},
};
// clang-format on

}  // namespace

BuiltinRows replace_rows() {
    return kReplaceRows;
}
