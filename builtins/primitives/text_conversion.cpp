// Conversions of values to texts and raw values, the escaped form of raw bytes, and printing.
#include "builtins/primitives/text_conversion.h"

#include <cstring>
#include <string>

#include "builtins/primitives/frame.h"
#include "builtins/primitives/text_structure.h"
#include "engine/decode.h"
#include "front/printer.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// Picks the text form by kind. An integer becomes the one byte it names, not its digits, and a
// kind without a case of its own must unfold to a list, whose joining gives the text.
TermRef zits(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': return raw_to_bracket_atom(x);
        case 'e': return real_to_bracket_text(x);
        case 'i':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            // The cast keeps the low 8 bits, so 321 (256 + 65) gives the byte 65, "A", and -1
            // gives the byte 255.
            return structure_byte_text(static_cast<uint8_t>(frame_unchecked_integer(x)));
        case 'o': return frame_fail();
        case 'u': return bracket_flatten(x);
        default: {
            const Term* u = structure_unfolded_list(x);
            if (u == nullptr) return frame_fail();
            return join_bracket_list(TermRef(const_cast<Term*>(u)));
        }
    }
}

TermRef init(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': return x;
        // The explicit length 8 keeps zero bytes of the pattern, which a NUL-terminated copy would
        // cut off; the + 1 skips the atom's leading blank.
        case 'e': return make_raw_atom(std::string(term_text_cell(x.get()) + 1, 8));
        case 'i':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return make_raw_atom(std::string(1, char(frame_unchecked_integer(x))));
        case 'o': return frame_fail();
        case 'u': return make_raw_atom(bracket_inner_text(x));
        default:
            // The shape is tested first, so text_from_tree only sees a tree that passed
            // is_text_tree.
            if (!is_text_tree(x)) return frame_fail();
            return make_raw_atom(text_from_tree(x));
    }
}

// The escaped text of the payload bytes.
TermRef escape(const char* bytes, uint64_t n) {
    std::string out = "[";
    out.reserve(n + 2);
    for (uint64_t k = 0; k < n; ++k) {
        switch (bytes[k]) {
            // Each escape is itself a closed bracket group, so the result stays balanced whatever
            // the payload holds: the bytes "a", newline, "]" become "[a[p][r]]".
            case '\n': out += "[p]"; break;
            case '[': out += "[q]"; break;
            case ']': out += "[r]"; break;
            default: out += bytes[k]; break;
        }
    }
    out += ']';
    return termref_from_string(std::move(out));
}

// The raw value of an escaped inner text, or "Z" when it is no escaped text.
TermRef unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        // Groups are consumed whole below, so a "]" met here closes nothing.
        if (c == ']') return frame_fail();
        if (c != '[') {
            out += c;
            ++i;
            continue;
        }
        // The bound is tested before s[i + 2] is read: in "a[q" the group starts at 1 and 1 + 2
        // reaches the size 3, so it fails.
        if (i + 2 >= s.size() || s[i + 2] != ']') return frame_fail();
        switch (s[i + 1]) {
            case 'p': out += '\n'; break;
            case 'q': out += '['; break;
            case 'r': out += ']'; break;
            default: return frame_fail();
        }
        i += 3;
    }
    return make_raw_atom(std::move(out));
}

// The kind picks the direction. Unescaping an escaped value restores its bytes, but the reverse
// may not hold: a text with a bare newline is accepted and would come back with "[p]".
TermRef cape(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a':
            return escape(term_text_cell(x.get()) + raw_payload_offset(x), raw_payload_length(x));
        case 'u': return unescape(bracket_inner_text(x));
        default: return frame_fail();
    }
}

}  // namespace

TermRef builtin_zits(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return zits(x); });
}

TermRef builtin_init(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return init(x); });
}

TermRef builtin_cape(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return cape(x); });
}

TermRef builtin_lisp(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    // Unlike its neighbours, this one has no kind test.
    return frame_answer([&] { return term_from_bracket_text(term_to_source_text(x)); });
}

namespace {

// clang-format off
const BuiltinRow kTextConversionRows[] = {
    {"cape", 1, builtin_cape},
    {"init", 1, builtin_init},
    {"lisp", 1, builtin_lisp},
    {"zits", 1, builtin_zits},
};
// clang-format on

}  // namespace

// The rows stand in name order, and each count equals the total its builtin passes last to
// frame_argument.
BuiltinRows text_conversion_rows() {
    return kTextConversionRows;
}
