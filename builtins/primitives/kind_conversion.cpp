// Conversions between value kinds, the bit-list forms of values, kind names and interning.
#include "builtins/primitives/kind_conversion.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "builtins/primitives/frame.h"
#include "engine/decode.h"
#include "numbers/bits.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/number_code.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/tables.h"
#include "term/text_value.h"

namespace {

// The payload of a raw value, read in its cell; its atom keeps one NUL after it.
const char* payload_of(const TermRef& raw) {
    return term_text_cell(raw.get()) + raw_payload_offset(raw);
}

// The first-bytes value of n bytes.
int64_t first_bytes_value(const char* bytes, uint64_t n) {
    uint64_t v = 0;
    for (uint64_t k = 0; k < n && k < 8; ++k)
        v |= uint64_t(static_cast<unsigned char>(bytes[k])) << (8 * k);
    return int64_t(v);
}

TermRef real(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': return term_from_double(std::strtod(payload_of(x), nullptr));
        case 'e': return x;
        case 'i': {
            if (!frame_number_is_well_formed(x)) return frame_fail();
            std::string text = number_to_text(x);
            if (text.size() > 1 && text[0] == '0') text[0] = '-';
            return term_from_double(std::strtod(text.c_str(), nullptr));
        }
        case 'o':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return exact_number_to_real(x);
        case 'u': return term_from_double(std::atof(bracket_inner_text(x).c_str()));
        default:
            // is_double_tree also requires every leaf to begin with "K" or "H".
            if (!is_double_tree(x)) return frame_fail();
            return termref_from_string(" " + bytes_from_double_tree(x));
    }
}

TermRef lits(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': return term_from_int(first_bytes_value(payload_of(x), raw_payload_length(x)));
        case 'e': return real_to_exact_number(x);
        case 'i':
        case 'o':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return bits_to_number_term(number_to_bits(x));
        case 'u': {
            if (term_is_pair(x)) {
                std::string inner = bracket_inner_text(x);
                return term_from_int(first_bytes_value(inner.data(), inner.size()));
            }
            const char* text = term_text_cell(x.get());
            return term_from_int(first_bytes_value(text + 1, term_cell_text_length(x.get()) - 2));
        }
        default: return frame_fail();
    }
}

// The bit list of 2^k (2X + 1): k zero cells, a one cell, then X's bits below its highest.
TermRef raw_bit_list(const char* bytes, uint64_t n) {
    uint64_t kept = n;
    while (kept > 0 && bytes[kept - 1] == 0) --kept;
    uint64_t k = n - kept;
    // The kept bytes, moved up a byte at a time, above the one bit at k.
    std::string code = bits_shift_left(int64_t(k + 1), std::string(bytes, kept));
    bits_put(int64_t(k), true, code);
    return bits_to_list_term(bits_trim(std::move(code)));
}

// The 64 pattern bits of a real, bit 0 outermost, built from bit 63 inwards.
TermRef real_bit_list(const TermRef& x) {
    uint64_t pattern;
    std::memcpy(&pattern, term_text_cell(x.get()) + 1, sizeof pattern);
    TermRef j = termref_from_text("J"), one = termref_from_text("K"), zero = termref_from_text("H");
    TermRef list = one;
    for (int i = 63; i >= 0; --i)
        list = term_new_pair(termref_apply(j, ((pattern >> i) & 1) ? one : zero), std::move(list));
    return list;
}

// A number as a bit list: the cells of a list shared down to its end, where an atom beginning
// "K" stays itself and a number atom gives the cells of its code. The walk keeps no machine
// stack, so a list of any length is copied.
TermRef number_bit_list(const TermRef& x) {
    std::vector<const Term*> cells;
    const Term* t = x.get();
    while (!term_header_is_atom(t)) {
        cells.push_back(term_left_cell(t));  // (J b)
        t = term_right_cell(t);
    }
    TermRef list = term_first_byte(t) == 'K' ? TermRef(const_cast<Term*>(t))
                                             : bits_to_list_term(decimal_text_to_bits(std::string(
                                                   term_text_cell(t), term_cell_text_length(t))));
    for (size_t i = cells.size(); i-- > 0;)
        list = term_new_pair(TermRef(const_cast<Term*>(cells[i])), std::move(list));
    return list;
}

TermRef lots(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': return raw_bit_list(payload_of(x), raw_payload_length(x));
        case 'e': return real_bit_list(x);
        case 'i':
        case 'o':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return number_bit_list(x);
        case 'u': return bracket_text_regroup(x);
        default:
            if (term_first_char(x) == 'K') return x;
            return frame_fail();
    }
}

}  // namespace

TermRef builtin_real(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return real(x); });
}

TermRef builtin_lits(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return lits(x); });
}

TermRef builtin_lots(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return lots(x); });
}

TermRef builtin_type(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return term_intern(termref_from_text(frame_kind_word(frame_kind(x))));
}

TermRef builtin_tern(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return term_intern(std::move(x));
}

namespace {

// clang-format off
const BuiltinRow kKindConversionRows[] = {
    {"lits", 1, builtin_lits},
    {"lots", 1, builtin_lots},
    {"real", 1, builtin_real},
    {"tern", 1, builtin_tern},
    {"type", 1, builtin_type},
};
// clang-format on

}  // namespace

BuiltinRows kind_conversion_rows() {
    return kKindConversionRows;
}
