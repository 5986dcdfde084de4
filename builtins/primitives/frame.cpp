// The builtin frame: argument access, answer atoms, value kinds and the byte strings of values.
#include "builtins/primitives/frame.h"

#include <algorithm>
#include <cstring>

#include "numbers/arith.h"
#include "numbers/decimal_word.h"
#include "numbers/exact.h"
#include "numbers/integer.h"
#include "numbers/number_code.h"
#include "numbers/real.h"
#include "platform/memory.h"
#include "term/kind.h"
#include "term/raw.h"
#include "term/text_value.h"

TermRef frame_argument(const TermRef& application, int k, int n) {
    VOR_ASSERT(k >= 1 && k <= n);
    // Walk down the left spine by borrowed pointers; only the argument is retained.
    const Term* node = application.get();
    // The last argument needs no step, since it is the application's own right child. For k = 1
    // and n = 3 the loop takes two left steps, from (((h x1) x2) x3) to (h x1), whose right child
    // is x1.
    for (int i = 0; i < n - k; ++i) {
        VOR_ASSERT(!term_header_is_atom(node));
        node = term_left_cell(node);
    }
    VOR_ASSERT(!term_header_is_atom(node));
    return TermRef(term_right_cell(node));
}

TermRef frame_fail() {
    return termref_from_text("Z");
}
TermRef frame_true() {
    return termref_from_text("K");
}
TermRef frame_false() {
    return termref_from_text("H");
}
TermRef frame_truth(bool value) {
    return value ? frame_true() : frame_false();
}
TermRef frame_unit() {
    return termref_from_text("I");
}

char frame_kind(const TermRef& value) {
    return term_kind(value);
}

const char* frame_kind_word(char kind) {
    switch (kind) {
        case 'a': return "[post]";
        case 'e': return "[real]";
        case 'i': return "[hint]";
        case 'o': return "[numb]";
        case 'u': return "[zits]";
        default: return "[void]";
    }
}

uint64_t frame_size_limit() {
    // With 3 GiB left the answer is 3 GiB; with 5 TiB left it is kFrameSizeLimit, 1 TiB unless a
    // build sets its own cap.
    return std::min(kFrameSizeLimit, platform_memory_left());
}

bool frame_number_is_well_formed(const TermRef& number) {
    const Term* t = number.get();
    // A plain atom skips the loop and is judged by the tail tests alone, so integers and lists
    // share one check.
    while (!term_header_is_atom(t)) {
        // Each cell is ((J b) rest) with b beginning "K" or "H".
        const Term* cell = term_left_cell(t);
        // Each node must be known to be a pair before its children are read, so this test comes
        // ahead of the two reads below.
        if (term_header_is_atom(cell)) return false;
        const Term* head = term_left_cell(cell);
        const Term* bit = term_right_cell(cell);
        if (!term_header_is_atom(head) || term_first_byte(head) != 'J') return false;
        if (!term_header_is_atom(bit)) return false;
        unsigned char b = term_first_byte(bit);
        if (b != 'K' && b != 'H') return false;
        t = term_right_cell(t);
    }
    // Only the first byte counts here, so whatever follows the "K" is not looked at.
    if (term_first_byte(t) == 'K') return true;
    size_t n = term_cell_text_length(t);
    if (n == 0) return false;
    return decimal_all_digits(term_text_cell(t), n);
}

std::string frame_value_bytes(const TermRef& value) {
    switch (frame_kind(value)) {
        case 'a': return raw_payload(value);
        case 'e': return real_to_text(value);
        case 'i':
        case 'o': return number_to_text(value);
        case 'u': return bracket_inner_text(value);
        // Kind 'w' has no byte string, so callers must sort it out before they ask.
        default: VOR_ASSERT(false); return std::string();
    }
}

double frame_real_value(const TermRef& real) {
    VOR_ASSERT(term_header_is_atom(real.get()) && term_first_byte(real.get()) == ' ');
    // The 8 bytes after the blank are the double's pattern, least significant first.
    double d;
    // The pattern starts one byte into the text, where a double need not be aligned, so it is
    // copied out rather than read through a cast pointer.
    std::memcpy(&d, term_text_cell(real.get()) + 1, sizeof d);
    return d;
}

// Numbers are not checked here; numeric_operands in the division builtins, for one, tests them
// with frame_number_is_well_formed first.
double operand_to_real(TermRef operand) {
    switch (frame_kind(operand)) {
        case 'e': return frame_real_value(operand);
        case 'i': return frame_real_value(number_to_real(std::move(operand)));
        case 'o': return frame_real_value(exact_number_to_real(std::move(operand)));
        default: fail_fatal("truecast");
    }
}

bool frame_integer_argument(const TermRef& argument, int64_t* value) {
    // Both tests come before the conversion, which takes its argument unchecked. On false, *value
    // is left unwritten, so a caller must not read it.
    if (!number_is_integer(argument) || !frame_number_is_well_formed(argument)) return false;
    *value = term_to_int(argument);
    return true;
}

int64_t frame_unchecked_integer(const TermRef& argument) {
    return term_to_int(argument);
}

bool frame_sole_holder(const TermRef& argument) {
    // 3: the application node, the engine's argument list and the builtin's handle.
    constexpr uint32_t kCallReferences = 3;
    const Term* t = argument.get();
    // The count must match exactly: one more handle anywhere makes it 4 and the test fails.
    return term_header_is_atom(t) && term_refcount(t) == kCallReferences;
}

