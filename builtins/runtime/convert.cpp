// Argument and result forms shared by the runtime-library bindings.
#include "builtins/runtime/convert.h"

#include <cstring>

#include "builtins/primitives/frame.h"
#include "numbers/integer.h"
#include "numbers/real.h"
#include "term/kind.h"
#include "term/raw.h"
#include "term/text_value.h"

bool binding_is_integer(const TermRef& argument) {
    int64_t value;
    return frame_integer_argument(argument, &value);
}

bool binding_is_natural(const TermRef& argument) {
    // An atom beginning "K" is zero; any other value must be readable as a number.
    return number_is_natural(argument) &&
           (term_first_char(argument) == 'K' || frame_number_is_well_formed(argument));
}

bool binding_is_real(const TermRef& argument) {
    return term_first_char(argument) == ' ';
}

bool binding_is_text(const TermRef& argument) {
    switch (term_kind(argument)) {
        case 'a':
        case 'u': return true;
        case 'i': return frame_number_is_well_formed(argument);
        default: return false;
    }
}

int64_t binding_int(const TermRef& argument) {
    return frame_unchecked_integer(argument);
}

int32_t binding_int32(const TermRef& argument) {
    return static_cast<int32_t>(static_cast<uint32_t>(binding_int(argument)));
}

double binding_real(const TermRef& argument) {
    // Every atom that begins with a blank holds the 8 bytes of a double after it.
    double value;
    std::memcpy(&value, term_text_cell(argument.get()) + 1, sizeof value);
    return value;
}

const char* term_c_string(TermRef value) {
    switch (term_kind(value)) {
        case 'i': return static_cast<const char*>(binding_address(value));
        case 'a': return term_text_cell(value.get()) + raw_payload_offset(value);
        case 'u': VOR_ASSERT(!term_is_pair(value)); return term_text_cell(value.get());
        default: VOR_ASSERT(false); return nullptr;
    }
}

TextArgument binding_text(TermRef value) {
    // The runtime reads one contiguous text, so a pair is joined first.
    if (term_is_pair(value) && term_kind(value) == 'u') value = bracket_flatten(std::move(value));
    const char* address = term_c_string(value);
    return TextArgument{std::move(value), address};
}

SourceBuffer AsSourceBuffer::take(TermRef& argument) {
    bool address = frame_kind(argument) == 'i';
    const char* bytes = AsText::take(argument);
    if (address) return SourceBuffer{bytes, kBindingUnbounded};
    // The atom's text ends where its length says, and one NUL follows it.
    const Term* cell = argument.get();
    uint64_t before = uint64_t(bytes - term_text_cell(cell));
    return SourceBuffer{bytes, term_cell_text_length(cell) - before + 1};
}

bool binding_beyond_value(const SourceBuffer& source, uint64_t size, uint64_t count) {
    if (source.available == kBindingUnbounded) return false;
    uint64_t total;
    return __builtin_mul_overflow(size, count, &total) || total > source.available;
}

TermRef binding_int_result(int value) {
    return term_from_int(value);
}

TermRef binding_int64_result(int64_t value) {
    return term_from_int(value);
}

TermRef binding_uint64_result(uint64_t value) {
    return term_from_uint64(value);
}

TermRef binding_real_result(double value) {
    return term_from_double(value);
}

TermRef binding_truth_result(int value) {
    return frame_truth(value != 0);
}
