// Indexing, measuring and slicing of raw values, texts, reals and numbers.
#include "builtins/primitives/indexing.h"

#include <cstring>
#include <string>

#include "builtins/primitives/frame.h"
#include "numbers/bits.h"
#include "numbers/integer.h"
#include "numbers/number_code.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// The bytes of a raw value's payload or a text's inner text. An atom's bytes are read in its
// cell, so reading one byte of a long value costs no copy; a text pair is flattened once.
// The value must outlive the view.
struct ByteView {
    const char* data;
    uint64_t size;
    std::string flat;
};

void view_bytes(const TermRef& value, char kind, ByteView* view) {
    if (kind == 'a') {
        view->data = term_text_cell(value.get()) + raw_payload_offset(value);
        view->size = raw_payload_length(value);
    } else if (!term_is_pair(value)) {
        view->data = term_text_cell(value.get()) + 1;
        view->size = term_cell_text_length(value.get()) - 2;
    } else {
        view->flat = bracket_inner_text(value);
        view->data = view->flat.data();
        view->size = view->flat.size();
    }
}

// A negative index counted from the end of n elements; false when it is still negative.
bool from_end(int64_t* i, int64_t n) {
    if (*i < 0) *i += n;
    return *i >= 0;
}

TermRef look(const TermRef& x, int64_t i) {
    switch (char kind = frame_kind(x)) {
        case 'a':
        case 'u': {
            ByteView view;
            view_bytes(x, kind, &view);
            int64_t n = int64_t(view.size);
            if (i >= n || !from_end(&i, n)) return frame_fail();
            return term_from_int(static_cast<unsigned char>(view.data[i]));
        }
        case 'e': {
            if (!from_end(&i, 64) || i > 64) return frame_fail();
            if (i == 64) return frame_false();
            uint64_t pattern;
            std::memcpy(&pattern, term_text_cell(x.get()) + 1, sizeof pattern);
            return frame_truth(((pattern >> i) & 1) != 0);
        }
        case 'i':
        case 'o': {
            if (!frame_number_is_well_formed(x)) return frame_fail();
            std::string code = number_to_bits(x);
            int64_t n = bits_size(code);
            if (!from_end(&i, n)) return frame_fail();
            return frame_truth(bits_get(i, std::move(code)));
        }
        default: return frame_fail();
    }
}

TermRef rank(const TermRef& x) {
    switch (frame_kind(x)) {
        case 'a': return term_from_uint64(raw_payload_length(x));
        case 'e': return term_from_int(8);
        case 'i':
        case 'o':
            if (!frame_number_is_well_formed(x)) return frame_fail();
            return term_from_uint64(number_to_text(x).size());
        case 'u': return term_from_uint64(term_text_length(x) - 2);
        default: return frame_fail();
    }
}

// True when the bracket depth never falls below zero and ends at zero.
bool brackets_balance(const char* bytes, uint64_t n) {
    int64_t depth = 0;
    for (uint64_t k = 0; k < n; ++k) {
        if (bytes[k] == '[') ++depth;
        if (bytes[k] == ']' && --depth < 0) return false;
    }
    return depth == 0;
}

TermRef trim(const TermRef& x, int64_t a, int64_t b) {
    char kind = frame_kind(x);
    if (kind != 'a' && kind != 'u') return frame_fail();
    if (a == b) return kind == 'a' ? make_raw_atom(std::string()) : term_from_bracket_text("");
    ByteView view;
    view_bytes(x, kind, &view);
    int64_t n = int64_t(view.size);
    if (!from_end(&a, n) || !from_end(&b, n) || b < a || a > n || b > n) return frame_fail();
    const char* start = view.data + a;
    uint64_t length = uint64_t(b - a);
    if (kind == 'a') return make_raw_atom(std::string(start, length));
    if (!brackets_balance(start, length)) return frame_fail();
    return term_from_bracket_text(std::string(start, length));
}

}  // namespace

TermRef builtin_look(TermRef application) {
    TermRef x = frame_argument(application, 1, 2);
    TermRef index = frame_argument(application, 2, 2);
    int64_t i;
    if (!frame_integer_argument(index, &i)) return frame_fail();
    return frame_answer([&] { return look(x, i); });
}

TermRef builtin_rank(TermRef application) {
    TermRef x = frame_argument(application, 1, 1);
    return frame_answer([&] { return rank(x); });
}

TermRef builtin_trim(TermRef application) {
    TermRef x = frame_argument(application, 1, 3);
    TermRef start = frame_argument(application, 2, 3);
    TermRef end = frame_argument(application, 3, 3);
    int64_t a, b;
    if (!frame_integer_argument(start, &a) || !frame_integer_argument(end, &b)) return frame_fail();
    return frame_answer([&] { return trim(x, a, b); });
}

namespace {

// clang-format off
const BuiltinRow kIndexingRows[] = {
    {"look", 2, builtin_look},
    {"rank", 1, builtin_rank},
    {"trim", 3, builtin_trim},
};
// clang-format on

}  // namespace

BuiltinRows indexing_rows() {
    return kIndexingRows;
}
