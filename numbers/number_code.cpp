// Number codes: the one code every number term denotes, and how it is read from a term.
#include "numbers/number_code.h"

#include "numbers/bits.h"
#include "term/fail.h"

namespace {

bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The bit of a well-formed cell (J b): 1 for "K", 0 for "H"; -1 when the cell is malformed.
int cell_bit(const Term* cell) {
    if (term_header_is_atom(cell)) return -1;
    if (term_first_byte(term_left_cell(cell)) != 'J') return -1;
    unsigned char b = term_first_byte(term_right_cell(cell));
    return b == 'K' ? 1 : b == 'H' ? 0 : -1;
}

bool all_digits(const std::string& s) {
    for (char c : s)
        if (!is_digit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

bool is_number(TermRef t) {
    const Term* c = t.get();
    if (term_header_is_atom(c)) {
        unsigned char f = term_first_byte(c);
        return f == 'K' || is_digit(f);
    }
    return cell_bit(term_left_cell(c)) >= 0;
}

bool number_is_well_formed(TermRef t) {
    if (!is_number(t)) return false;
    const Term* c = t.get();
    while (!term_header_is_atom(c)) {
        if (cell_bit(term_left_cell(c)) < 0) return false;
        c = term_right_cell(c);
    }
    if (term_first_byte(c) == 'K') return true;
    size_t n = term_cell_text_length(c);
    const char* text = term_text_cell(c);
    if (n == 0) return false;
    for (size_t i = 0; i < n; ++i)
        if (!is_digit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

void assert_number(TermRef t) {
    VOR_ASSERT(is_number(std::move(t)));
}

std::string number_to_bits(TermRef t) {
    VOR_ASSERT(is_number(t));
    // The cells' bits go in a byte at a time, the terminating bit after the last of them.
    std::string result;
    unsigned byte = 0;
    int64_t top = 0;  // index of the terminating bit
    const Term* c = t.get();
    // Walks the list without recursion; the handle keeps every cell alive.
    while (!term_header_is_atom(c)) {
        int bit = cell_bit(term_left_cell(c));
        if (bit < 0) return std::string();
        byte |= unsigned(bit) << (top % 8);
        if (++top % 8 == 0) {
            result.push_back(char(byte));
            byte = 0;
        }
        c = term_right_cell(c);
    }
    result.push_back(char(byte | (1u << (top % 8))));
    unsigned char f = term_first_byte(c);
    if (f == 'K') return result;
    if (!is_digit(f)) return std::string();
    std::string tail =
        decimal_text_to_bits(std::string(term_text_cell(c), term_cell_text_length(c)));
    // An atom alone is its own code: joining it to the empty sequence would only copy it.
    if (top == 0) return tail;
    return bits_concat(std::move(result), std::move(tail));
}

bool number_low_bit(TermRef t) {
    std::string v = number_to_bits(std::move(t));
    if (v.empty()) return false;
    int64_t n = bits_size(v);
    if (n == 2) return true;
    if (n < 2) return false;
    return bits_at(2, std::move(v));
}

std::string number_to_text(TermRef t) {
    VOR_ASSERT(is_number(t));
    if (!term_is_pair(t)) {
        if (term_first_char(t) == 'K') return "K";
        // Every text made only of digits is already the canonical text of its code.
        std::string text = term_atom_text(t);
        if (all_digits(text)) return text;
    }
    std::string v = number_to_bits(std::move(t));
    if (v.empty()) return "Z";
    if (v == std::string(1, '\x01')) return "K";
    return bits_to_number_text(std::move(v));
}
