// Raw atoms: making, reading, ordering, converting and splitting them.
#include "term/raw.h"

#include <cstring>

#include "term/digits.h"

namespace {

// The payload of a checked raw atom as a view into the cell.
struct Payload {
    // Points into the cell's own text, so it is valid only while that cell is alive.
    const char* bytes;
    uint64_t length;
    uint64_t offset;
};

// Parses the header by walking base-64 digits, highest first, up to ")". In "(ab)", a is 1 and b
// is 2, so length is 1 * 64 + 2 = 66 and offset is 4; "()" gives length 0. A byte that is no digit
// ends the process in digit_value, which also bounds the walk when ")" is absent.
Payload payload_of(const Term* t) {
    VOR_ASSERT(term_header_is_atom(t) && term_first_byte(t) == '(');
    const char* s = term_text_cell(t);
    uint64_t k = 1, length = 0;
    while (s[k] != ')') {
        length = length * 64 + uint64_t(digit_value(s[k]));
        ++k;
    }
    return Payload{s + k + 1, length, k + 1};
}

TermRef raw_atom_of_bytes(const char* bytes, uint64_t n) {
    // A 64-bit length needs at most 11 digits. They come out lowest first and are written back in
    // reverse; n = 0 yields none, giving "()".
    char digits[16];
    size_t count = 0;
    for (uint64_t m = n; m != 0; m /= 64) digits[count++] = kDigitAlphabet[m % 64];
    std::string text;
    text.reserve(count + 2 + n);
    text.push_back('(');
    while (count) text.push_back(digits[--count]);
    text.push_back(')');
    text.append(bytes, n);
    return termref_from_string(std::move(text));
}

// The largest power of two strictly below n (n >= 2).
uint64_t split_point(uint64_t n) {
    // Doubling stops before p reaches n, so 5 and 8 both give 4, and 2 gives 1. Both halves are
    // therefore never empty.
    uint64_t p = 1;
    while (p * 2 < n) p *= 2;
    return p;
}

}  // namespace

bool is_digit_value(int64_t n) {
    return n >= 0 && n < 64;
}

bool is_digit_char(char c) {
    return digit_value_or_minus(static_cast<unsigned char>(c)) >= 0;
}

int64_t digit_value(char c) {
    int v = digit_value_or_minus(static_cast<unsigned char>(c));
    VOR_ASSERT(v >= 0);
    return v;
}

TermRef make_raw_atom(std::string payload) {
    return raw_atom_of_bytes(payload.data(), payload.size());
}

void assert_raw_atom(TermRef t) {
    VOR_ASSERT(term_header_is_atom(t.cell) && term_first_byte(t.cell) == '(');
}

uint64_t raw_payload_length(TermRef t) {
    return payload_of(t.cell).length;
}

uint64_t raw_close_index(TermRef t) {
    return payload_of(t.cell).offset - 1;
}

uint64_t raw_payload_offset(TermRef t) {
    return payload_of(t.cell).offset;
}

std::string raw_payload(TermRef t) {
    Payload p = payload_of(t.cell);
    return std::string(p.bytes, p.length);
}

bool raw_less(TermRef a, TermRef b) {
    Payload pa = payload_of(a.cell), pb = payload_of(b.cell);
    uint64_t common = pa.length < pb.length ? pa.length : pb.length;
    // memcmp orders bytes as unsigned; when one payload is a prefix of the other, the shorter
    // sorts first.
    int r = common ? std::memcmp(pa.bytes, pb.bytes, common) : 0;
    return r < 0 || (r == 0 && pa.length < pb.length);
}

TermRef raw_to_bracket_atom(TermRef t) {
    Payload p = payload_of(t.cell);
    int64_t depth = 0;
    for (uint64_t i = 0; i < p.length; ++i) {
        char c = p.bytes[i];
        if (c == '\n') return termref_from_text("Z");
        if (c == '[') ++depth;
        // Checked at every "]", because "][" would otherwise end at depth 0 and pass as balanced.
        if (c == ']' && --depth < 0) return termref_from_text("Z");
    }
    if (depth != 0) return termref_from_text("Z");
    std::string text;
    text.reserve(p.length + 2);
    text.push_back('[');
    text.append(p.bytes, p.length);
    text.push_back(']');
    return termref_from_string(std::move(text));
}

TermRef raw_left_part(TermRef t) {
    Payload p = payload_of(t.cell);
    VOR_ASSERT(p.length >= 2);
    return raw_atom_of_bytes(p.bytes, split_point(p.length));
}

TermRef raw_right_part(TermRef t) {
    Payload p = payload_of(t.cell);
    VOR_ASSERT(p.length >= 2);
    uint64_t left = split_point(p.length);
    // Takes everything from the same split point as raw_left_part, so the two payloads joined give
    // the original.
    return raw_atom_of_bytes(p.bytes + left, p.length - left);
}

TermRef raw_byte_to_tree(TermRef t) {
    Payload p = payload_of(t.cell);
    VOR_ASSERT(p.length == 1);
    unsigned byte = static_cast<unsigned char>(p.bytes[0]);
    TermRef set = termref_from_text("I"), clear = termref_from_text("H");
    TermRef j = termref_from_text("J"), v = termref_from_text("V");
    TermRef leaf[8];
    // Leaf i holds bit i, lowest first: byte 5 sets leaves 0 and 2 to "I" and the other six to
    // "H".
    for (int i = 0; i < 8; ++i) leaf[i] = (byte >> i) & 1 ? set : clear;
    auto node = [](const TermRef& head, const TermRef& a, const TermRef& b) {
        return termref_apply2(head, a, b);
    };
    TermRef low = node(j, node(j, leaf[0], leaf[1]), node(j, leaf[2], leaf[3]));
    TermRef high = node(j, node(j, leaf[4], leaf[5]), node(j, leaf[6], leaf[7]));
    return node(v, low, high);
}
