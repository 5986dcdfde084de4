// Texts and unfolded texts taken apart at their last element, and the "$" operator.
#include "builtins/primitives/text_structure.h"

#include <string>

#include "builtins/primitives/frame.h"
#include "numbers/bitnum.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "term/analysis.h"
#include "term/bracket_text.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

bool atom_begins(const Term* t, unsigned char c) {
    return term_header_is_atom(t) && term_first_byte(t) == c;
}

// Where the last element of a non-empty text atom begins, found from the atom's end so that a
// long text is neither copied nor scanned beyond that element; 0 when the end holds no element
// (a byte written into a text can leave a stray "[", "]" or newline there). The walk never reads
// before the opening bracket.
size_t atom_last_start(const Term* atom) {
    const char* s = term_text_cell(atom);
    size_t length = term_cell_text_length(atom);
    if (length < 3 || s[length - 1] != ']') return 0;
    size_t start = length - 2;
    if (s[start] == '[' || s[start] == '\n') return 0;
    if (s[start] == ']') {
        size_t depth = 1;
        while (depth != 0) {
            if (start == 1) return 0;
            --start;
            if (s[start] == ']') ++depth;
            if (s[start] == '[') --depth;
        }
    }
    return start;
}

// ((V (X J)) part): an unfolded text that shares part.
TermRef unfolded(const Term* part) {
    TermRef head = term_new_pair(termref_from_text("X"), termref_from_text("J"));
    return termref_apply2(termref_from_text("V"), head, TermRef(const_cast<Term*>(part)));
}

// left (last false) or rght (last true) of a text or an unfolded text.
TermRef split(const TermRef& x, bool last) {
    if (is_bracket_text(x)) {
        if (is_empty_bracket_text(x)) return frame_fail();
        return last ? structure_text_last(x) : structure_text_init(x);
    }
    const Term* u = structure_unfolded_list(x);
    if (u == nullptr || term_header_is_atom(u)) return frame_fail();
    const Term* cell = term_left_cell(u);
    if (term_header_is_atom(cell) || !atom_begins(term_left_cell(cell), 'J')) return frame_fail();
    // u = ((J a) b)
    return unfolded(last ? term_right_cell(u) : term_right_cell(cell));
}

TermRef buck(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': {
            if (raw_payload_length(x) == 0) return frame_fail();
            const char* payload = term_text_cell(x.get()) + raw_payload_offset(x);
            return structure_byte_text(static_cast<uint8_t>(payload[0]));
        }
        case 'e':
            // Byte 8 of the atom is the pattern's most significant byte; its top bit the sign.
            return frame_truth((static_cast<unsigned char>(term_text_cell(x.get())[8]) & 0x80) ==
                               0);
        case 'i':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return frame_truth(number_is_nonnegative(x));
        case 'o':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return frame_truth(bitnum_sign(exact_number_to_bitnum(x)));
        case 'u':
            if (is_empty_bracket_text(x)) return frame_fail();
            return structure_text_init(x);
        default: return frame_fail();
    }
}

}  // namespace

TermRef structure_byte_text(uint8_t byte) {
    switch (byte) {
        case '\n': return termref_from_text("[[p]]");
        case '[': return termref_from_text("[[q]]");
        case ']': return termref_from_text("[[r]]");
        default: return term_from_bracket_text(std::string(1, char(byte)));
    }
}

TermRef structure_text_init(const TermRef& text) {
    if (term_is_pair(text)) return term_left(text);
    size_t start = atom_last_start(text.get());
    if (start == 0) return frame_fail();
    return termref_from_string(std::string(term_text_cell(text.get()), start) + "]");
}

TermRef structure_text_last(const TermRef& text) {
    if (term_is_pair(text)) return term_right(text);
    size_t start = atom_last_start(text.get());
    if (start == 0) return frame_fail();
    const char* s = term_text_cell(text.get());
    size_t close = term_cell_text_length(text.get()) - 1;
    // A nested group is its own text; a single byte comes back as the group that stands for it.
    if (close - start > 1) return termref_from_string(std::string(s + start, close - start));
    return termref_from_string(bracket_last_element(std::string{'[', s[start], ']'}));
}

const Term* structure_unfolded_list(const TermRef& term) {
    const Term* x = term.get();
    if (term_header_is_atom(x)) return nullptr;
    const Term* head = term_left_cell(x);  // (v m)
    if (term_header_is_atom(head) || !atom_begins(term_left_cell(head), 'V')) return nullptr;
    const Term* m = term_right_cell(head);  // (a b)
    if (term_header_is_atom(m)) return nullptr;
    if (!atom_begins(term_left_cell(m), 'X') || !atom_begins(term_right_cell(m), 'J'))
        return nullptr;
    return term_right_cell(x);
}

TermRef builtin_leaf(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    if (is_bracket_text(x)) return frame_truth(is_empty_bracket_text(x));
    const Term* u = structure_unfolded_list(x);
    if (u == nullptr) return frame_fail();
    return frame_truth(atom_begins(u, 'K'));
}

TermRef builtin_left(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return split(x, false); });
}

TermRef builtin_rght(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return split(x, true); });
}

TermRef builtin_buck(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return buck(x); });
}

namespace {

// clang-format off
const BuiltinRow kTextStructureRows[] = {
    {"buck", 1, builtin_buck},
    {"leaf", 1, builtin_leaf},
    {"left", 1, builtin_left},
    {"rght", 1, builtin_rght},
};
// clang-format on

}  // namespace

BuiltinRows text_structure_rows() {
    return kTextStructureRows;
}
