// Unchecked fixed-width access inside text and raw atoms, in place.
#include "builtins/primitives/unchecked_access.h"

#include "builtins/primitives/frame.h"
#include "numbers/integer.h"
#include "term/raw.h"
#include "term/tables.h"

namespace {

// Where a member's bytes lie in its target's cell: after the opening "[" of a text atom, up to
// the closing one; after the length digits of a raw atom, up to its end.
struct Field {
    char* data = nullptr;
    uint64_t size = 0;
};

// True when the target is an atom of the family's kind (a raw atom for raw, a text atom
// otherwise); then fills where its bytes lie.
bool find_bytes(const TermRef& target, bool raw, Field* field) {
    Term* t = target.get();
    if (!term_header_is_atom(t) || term_first_byte(t) != (raw ? '(' : '[')) return false;
    if (raw) {
        field->data = term_text_bytes(t) + raw_payload_offset(target);
        field->size = raw_payload_length(target);
    } else {
        uint64_t length = term_cell_text_length(t);
        field->data = term_text_bytes(t) + 1;
        field->size = length < 2 ? 0 : length - 2;
    }
    return true;
}

// An index or value: an integer read as its magnitude modulo 2^64, the sign dropped; false
// when the argument is no integer.
bool magnitude_argument(const TermRef& argument, uint64_t* value) {
    if (!number_is_integer(argument) || !frame_number_is_well_formed(argument)) return false;
    *value = number_to_uint64(argument);
    return true;
}

// True when the field of w bytes at i lies within n bytes; the subtraction keeps the largest
// indices from overflowing into range.
bool field_fits(uint64_t i, uint64_t w, uint64_t n) {
    return n >= w && i <= n - w;
}

// "[" counts +1, "]" counts -1 and every other byte 0, over the w bytes at p.
int bracket_count(const char* p, uint64_t w) {
    int count = 0;
    for (uint64_t k = 0; k < w; ++k) count += (p[k] == '[') - (p[k] == ']');
    return count;
}

// True when the end of a text atom with that many inner bytes is found by matching its
// brackets, not read from its header: an atom of 2^26 bytes or more. A write that changed its
// bracket count would lose where it ends, so that later reads would run past the cell.
bool length_follows_brackets(uint64_t inner_bytes) {
    return inner_bytes + 2 >= kCacheLimit;
}

// The read of w bytes at the index: argument 1 the target, argument 2 the index.
TermRef field_peek(TermRef application, bool raw, uint64_t w) {
    TermRef target = frame_argument(application, 1, 2);
    TermRef index = frame_argument(application, 2, 2);
    Field field;
    uint64_t i;
    if (!find_bytes(target, raw, &field) || !magnitude_argument(index, &i) ||
        !field_fits(i, w, field.size))
        return frame_fail();
    // Least significant byte first.
    uint64_t v = 0;
    for (uint64_t k = w; k-- > 0;) v = v << 8 | static_cast<unsigned char>(field.data[i + k]);
    return term_from_uint64(v);
}

// The write of w bytes at the index: argument 1 the target, argument 2 the index, argument 3
// the value. Every holder of the target sees the change.
TermRef field_poke(TermRef application, bool raw, uint64_t w) {
    TermRef target = frame_argument(application, 1, 3);
    TermRef index = frame_argument(application, 2, 3);
    TermRef value = frame_argument(application, 3, 3);
    Field field;
    uint64_t i, v;
    if (!find_bytes(target, raw, &field) || !magnitude_argument(index, &i) ||
        !magnitude_argument(value, &v) || !field_fits(i, w, field.size))
        return frame_fail();
    char bytes[8];
    for (uint64_t k = 0; k < w; ++k) bytes[k] = static_cast<char>(v >> (8 * k) & 0xff);
    if (!raw && length_follows_brackets(field.size) &&
        bracket_count(field.data + i, w) != bracket_count(bytes, w))
        return frame_fail();
    // An atom only the call holds cannot be interned; any other may be, and leaves the ordered
    // set while its bytes change.
    bool interned = !frame_sole_holder(target) && term_unintern_cell(target.get());
    for (uint64_t k = 0; k < w; ++k) field.data[i + k] = bytes[k];
    if (interned) term_intern_cell(target.get());
    return target;
}

// One body per family and width; each builtin passes its application to the body of its row.
TermRef text_peek_u8(TermRef application) {
    return field_peek(std::move(application), false, 1);
}
TermRef text_peek_u16(TermRef application) {
    return field_peek(std::move(application), false, 2);
}
TermRef text_peek_u32(TermRef application) {
    return field_peek(std::move(application), false, 4);
}
TermRef text_peek_u64(TermRef application) {
    return field_peek(std::move(application), false, 8);
}
TermRef text_poke_u8(TermRef application) {
    return field_poke(std::move(application), false, 1);
}
TermRef text_poke_u16(TermRef application) {
    return field_poke(std::move(application), false, 2);
}
TermRef text_poke_u32(TermRef application) {
    return field_poke(std::move(application), false, 4);
}
TermRef text_poke_u64(TermRef application) {
    return field_poke(std::move(application), false, 8);
}
TermRef raw_peek_u8(TermRef application) {
    return field_peek(std::move(application), true, 1);
}
TermRef raw_peek_u16(TermRef application) {
    return field_peek(std::move(application), true, 2);
}
TermRef raw_peek_u32(TermRef application) {
    return field_peek(std::move(application), true, 4);
}
TermRef raw_peek_u64(TermRef application) {
    return field_peek(std::move(application), true, 8);
}
TermRef raw_poke_u8(TermRef application) {
    return field_poke(std::move(application), true, 1);
}
TermRef raw_poke_u16(TermRef application) {
    return field_poke(std::move(application), true, 2);
}
TermRef raw_poke_u32(TermRef application) {
    return field_poke(std::move(application), true, 4);
}
TermRef raw_poke_u64(TermRef application) {
    return field_poke(std::move(application), true, 8);
}

}  // namespace

TermRef builtin_redh(TermRef application) {
    return text_peek_u8(std::move(application));
}
TermRef builtin_redi(TermRef application) {
    return text_peek_u16(std::move(application));
}
TermRef builtin_redj(TermRef application) {
    return text_peek_u32(std::move(application));
}
TermRef builtin_redk(TermRef application) {
    return text_peek_u64(std::move(application));
}
TermRef builtin_redl(TermRef application) {
    return text_poke_u8(std::move(application));
}
TermRef builtin_redm(TermRef application) {
    return text_poke_u16(std::move(application));
}
TermRef builtin_redn(TermRef application) {
    return text_poke_u32(std::move(application));
}
TermRef builtin_redo(TermRef application) {
    return text_poke_u64(std::move(application));
}
TermRef builtin_remh(TermRef application) {
    return raw_peek_u8(std::move(application));
}
TermRef builtin_remi(TermRef application) {
    return raw_peek_u16(std::move(application));
}
TermRef builtin_remj(TermRef application) {
    return raw_peek_u32(std::move(application));
}
TermRef builtin_remk(TermRef application) {
    return raw_peek_u64(std::move(application));
}
TermRef builtin_reml(TermRef application) {
    return raw_poke_u8(std::move(application));
}
TermRef builtin_remm(TermRef application) {
    return raw_poke_u16(std::move(application));
}
TermRef builtin_remn(TermRef application) {
    return raw_poke_u32(std::move(application));
}
TermRef builtin_remo(TermRef application) {
    return raw_poke_u64(std::move(application));
}

namespace {

// clang-format off
const BuiltinRow kUncheckedAccessRows[] = {
    {"redh", 2, builtin_redh},
    {"redi", 2, builtin_redi},
    {"redj", 2, builtin_redj},
    {"redk", 2, builtin_redk},
    {"redl", 3, builtin_redl},
    {"redm", 3, builtin_redm},
    {"redn", 3, builtin_redn},
    {"redo", 3, builtin_redo},
    {"remh", 2, builtin_remh},
    {"remi", 2, builtin_remi},
    {"remj", 2, builtin_remj},
    {"remk", 2, builtin_remk},
    {"reml", 3, builtin_reml},
    {"remm", 3, builtin_remm},
    {"remn", 3, builtin_remn},
    {"remo", 3, builtin_remo},
};
// clang-format on

}  // namespace

BuiltinRows unchecked_access_rows() {
    return kUncheckedAccessRows;
}
