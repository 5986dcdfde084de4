// Checked fixed-width access to the bytes of texts and raw values.
#include "builtins/primitives/checked_access.h"

#include <string>

#include "builtins/primitives/frame.h"
#include "numbers/integer.h"
#include "term/analysis.h"
#include "term/raw.h"
#include "term/text_value.h"

namespace {

// The bytes a member works on: a raw value's payload or a text's inner text. An atom's bytes
// are read where they lie in its cell; a text pair is flattened once into flat. The target
// must outlive the view.
struct Bytes {
    const char* data = nullptr;
    uint64_t size = 0;
    std::string flat;
};

// True when the target is of the family's kind (a raw atom for raw, a text otherwise); then
// fills the view of its bytes.
bool view_target(const TermRef& target, bool raw, Bytes* bytes) {
    const Term* t = target.get();
    if (raw) {
        if (!term_header_is_atom(t) || term_first_byte(t) != '(') return false;
        bytes->data = term_text_cell(t) + raw_payload_offset(target);
        bytes->size = raw_payload_length(target);
        return true;
    }
    if (!is_bracket_text(target)) return false;
    if (term_header_is_atom(t)) {
        bytes->data = term_text_cell(t) + 1;
        bytes->size = term_cell_text_length(t) - 2;
    } else {
        bytes->flat = bracket_inner_text(target);
        bytes->data = bytes->flat.data();
        bytes->size = bytes->flat.size();
    }
    return true;
}

// Turns a negative index around and tests that the field of w bytes at it lies within n
// bytes; the subtraction keeps the largest indices from overflowing into range.
bool field_index(int64_t index, uint64_t w, uint64_t n, uint64_t* at) {
    if (index < 0) index += int64_t(n);
    if (index < 0 || n < w || uint64_t(index) > n - w) return false;
    *at = uint64_t(index);
    return true;
}

// The w bytes from p, least significant first.
uint64_t load_field(const char* p, uint64_t w) {
    uint64_t v = 0;
    for (uint64_t k = w; k-- > 0;) v = v << 8 | static_cast<unsigned char>(p[k]);
    return v;
}

// The low w bytes of v into p, least significant first.
void store_field(char* p, uint64_t w, uint64_t v) {
    for (uint64_t k = 0; k < w; ++k, v >>= 8) p[k] = static_cast<char>(v & 0xff);
}

// "[" counts +1, "]" counts -1 and every other byte 0, over the w bytes at p.
int bracket_count(const char* p, uint64_t w) {
    int count = 0;
    for (uint64_t k = 0; k < w; ++k) count += (p[k] == '[') - (p[k] == ']');
    return count;
}

// The read of w bytes at the index: argument 1 the target, argument 2 the index.
TermRef field_get(TermRef application, bool raw, uint64_t w) {
    TermRef target = frame_argument(application, 1, 2);
    TermRef index = frame_argument(application, 2, 2);
    return frame_answer([&] {
        Bytes bytes;
        int64_t i;
        uint64_t at;
        if (!view_target(target, raw, &bytes) || !frame_integer_argument(index, &i) ||
            !field_index(i, w, bytes.size, &at))
            return frame_fail();
        return term_from_uint64(load_field(bytes.data + at, w));
    });
}

// The write of w bytes at the index: argument 1 the target, argument 2 the index, argument 3
// the value. The target changes in place when the call alone holds it, else a copy is changed.
TermRef field_set(TermRef application, bool raw, uint64_t w) {
    TermRef target = frame_argument(application, 1, 3);
    TermRef index = frame_argument(application, 2, 3);
    TermRef value = frame_argument(application, 3, 3);
    return frame_answer([&] {
        Bytes bytes;
        int64_t i, v;
        uint64_t at;
        if (!view_target(target, raw, &bytes) || !frame_integer_argument(index, &i) ||
            !frame_integer_argument(value, &v) || !field_index(i, w, bytes.size, &at))
            return frame_fail();
        char field[8];
        store_field(field, w, uint64_t(v));
        // A text keeps its count of brackets: the field's old bytes and its new ones must
        // count alike.
        if (!raw && bracket_count(bytes.data + at, w) != bracket_count(field, w))
            return frame_fail();
        if (frame_sole_holder(target)) {
            // The view of an atom is its cell, so the field is written where it lies.
            char* p = term_text_bytes(target.get()) + (bytes.data - term_text_cell(target.get()));
            store_field(p + at, w, uint64_t(v));
            return target;
        }
        std::string copy =
            term_is_pair(target) ? std::move(bytes.flat) : std::string(bytes.data, bytes.size);
        store_field(copy.data() + at, w, uint64_t(v));
        return raw ? make_raw_atom(std::move(copy)) : term_from_bracket_text(std::move(copy));
    });
}

// One body per family and width; each builtin passes its application to the body of its row.
TermRef text_get_u8(TermRef application) {
    return field_get(std::move(application), false, 1);
}
TermRef text_get_u16(TermRef application) {
    return field_get(std::move(application), false, 2);
}
TermRef text_get_u32(TermRef application) {
    return field_get(std::move(application), false, 4);
}
TermRef text_get_u64(TermRef application) {
    return field_get(std::move(application), false, 8);
}
TermRef text_set_u8(TermRef application) {
    return field_set(std::move(application), false, 1);
}
TermRef text_set_u16(TermRef application) {
    return field_set(std::move(application), false, 2);
}
TermRef text_set_u32(TermRef application) {
    return field_set(std::move(application), false, 4);
}
TermRef text_set_u64(TermRef application) {
    return field_set(std::move(application), false, 8);
}
TermRef raw_get_u8(TermRef application) {
    return field_get(std::move(application), true, 1);
}
TermRef raw_get_u16(TermRef application) {
    return field_get(std::move(application), true, 2);
}
TermRef raw_get_u32(TermRef application) {
    return field_get(std::move(application), true, 4);
}
TermRef raw_get_u64(TermRef application) {
    return field_get(std::move(application), true, 8);
}
TermRef raw_set_u8(TermRef application) {
    return field_set(std::move(application), true, 1);
}
TermRef raw_set_u16(TermRef application) {
    return field_set(std::move(application), true, 2);
}
TermRef raw_set_u32(TermRef application) {
    return field_set(std::move(application), true, 4);
}
TermRef raw_set_u64(TermRef application) {
    return field_set(std::move(application), true, 8);
}

}  // namespace

TermRef builtin_rech(TermRef application) {
    return text_get_u8(std::move(application));
}
TermRef builtin_reci(TermRef application) {
    return text_get_u16(std::move(application));
}
TermRef builtin_recj(TermRef application) {
    return text_get_u32(std::move(application));
}
TermRef builtin_reck(TermRef application) {
    return text_get_u64(std::move(application));
}
TermRef builtin_recl(TermRef application) {
    return text_set_u8(std::move(application));
}
TermRef builtin_recm(TermRef application) {
    return text_set_u16(std::move(application));
}
TermRef builtin_recn(TermRef application) {
    return text_set_u32(std::move(application));
}
TermRef builtin_reco(TermRef application) {
    return text_set_u64(std::move(application));
}
TermRef builtin_relh(TermRef application) {
    return raw_get_u8(std::move(application));
}
TermRef builtin_reli(TermRef application) {
    return raw_get_u16(std::move(application));
}
TermRef builtin_relj(TermRef application) {
    return raw_get_u32(std::move(application));
}
TermRef builtin_relk(TermRef application) {
    return raw_get_u64(std::move(application));
}
TermRef builtin_rell(TermRef application) {
    return raw_set_u8(std::move(application));
}
TermRef builtin_relm(TermRef application) {
    return raw_set_u16(std::move(application));
}
TermRef builtin_reln(TermRef application) {
    return raw_set_u32(std::move(application));
}
TermRef builtin_relo(TermRef application) {
    return raw_set_u64(std::move(application));
}

namespace {

// clang-format off
const BuiltinRow kCheckedAccessRows[] = {
    {"rech", 2, builtin_rech},
    {"reci", 2, builtin_reci},
    {"recj", 2, builtin_recj},
    {"reck", 2, builtin_reck},
    {"recl", 3, builtin_recl},
    {"recm", 3, builtin_recm},
    {"recn", 3, builtin_recn},
    {"reco", 3, builtin_reco},
    {"relh", 2, builtin_relh},
    {"reli", 2, builtin_reli},
    {"relj", 2, builtin_relj},
    {"relk", 2, builtin_relk},
    {"rell", 3, builtin_rell},
    {"relm", 3, builtin_relm},
    {"reln", 3, builtin_reln},
    {"relo", 3, builtin_relo},
};
// clang-format on

}  // namespace

BuiltinRows checked_access_rows() {
    return kCheckedAccessRows;
}
