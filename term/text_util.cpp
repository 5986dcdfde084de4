// Small predicates and conversions on bytes, texts and names.
#include "term/text_util.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "term/fail.h"

namespace {

bool is_lower_or_underscore(unsigned char c) {
    return c == '_' || (c >= 'a' && c <= 'z');
}

// A one-byte name that is valid both in program text and as an atom.
bool is_plain_single_byte_name(unsigned char c) {
    // Bytes 1 to 31 and everything from 127 up pass; NUL, the blank, digits and printable
    // punctuation other than the underscore do not.
    return (c >= 1 && c <= 31) || (c >= 'A' && c <= 'Z') || c >= 127 || is_lower_or_underscore(c);
}

// True for n == 0, so callers rule out the empty text first.
bool all_lower_or_underscore(const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!is_lower_or_underscore(static_cast<unsigned char>(bytes[i]))) return false;
    return true;
}

}  // namespace

bool is_operator_char(char c) {
    return c != '\0' && std::memchr(kOperatorChars, c, sizeof kOperatorChars - 1);
}

bool is_lowercase_name(std::string text) {
    return !text.empty() && all_lower_or_underscore(text.data(), text.size());
}

bool is_variable_name(std::string text) {
    return text.size() == 1 && text[0] >= 'a' && text[0] <= 'z';
}

// Judges the spelling used in program text, where an operator must stand in brackets: "[+]" passes
// and a bare "+" fails. A text starting with a lowercase letter or underscore must continue that
// way to its end, so "ab_" passes and "aB" fails.
bool is_valid_name(std::string text) {
    if (text.empty()) return false;
    if (is_lower_or_underscore(static_cast<unsigned char>(text[0])))
        return all_lower_or_underscore(text.data(), text.size());
    if (text.size() == 1) return is_plain_single_byte_name(static_cast<unsigned char>(text[0]));
    return text.size() == 3 && text[0] == '[' && is_operator_char(text[1]) && text[2] == ']';
}

// The atom-side counterpart of is_valid_name: here the bare "+" passes and "[+]" fails, because a
// name that starts otherwise than with a lowercase letter or underscore must be one byte long.
bool is_atom_name_bytes(const char* bytes, size_t n) {
    if (n == 0) return false;
    unsigned char c = static_cast<unsigned char>(bytes[0]);
    if (is_lower_or_underscore(c)) return all_lower_or_underscore(bytes, n);
    return n == 1 && (is_plain_single_byte_name(c) || is_operator_char(char(c)));
}

bool is_atom_name(std::string text) {
    return is_atom_name_bytes(text.data(), text.size());
}

void assert_atom_name(std::string text) {
    VOR_ASSERT(is_atom_name_bytes(text.data(), text.size()));
}

std::string name_to_atom_text(std::string text) {
    VOR_ASSERT(is_valid_name(text));
    // A valid name of three bytes starting with "[" can only be a bracketed operator, so the
    // middle byte is the whole atom text: "[+]" gives "+".
    if (text.size() == 3 && text[0] == '[') return std::string(1, text[1]);
    return text;
}

bool is_separator_char(char c) {
    // strchr also matches the terminating NUL, so NUL has to be excluded first.
    return c != '\0' && std::strchr("\n #%&'*+,-./:;<=>?@\\^|", c) != nullptr;
}

bool is_opening_bracket(char c) {
    return c == '(' || c == '[' || c == '{';
}

bool is_closing_bracket(char c) {
    return c == ')' || c == ']' || c == '}';
}

bool is_bracket_char(char c) {
    return is_opening_bracket(c) || is_closing_bracket(c);
}

std::string bracket_kind_word(char c) {
    if (c == '(' || c == ')') return "parenthesis";
    if (c == '[' || c == ']') return "bracket";
    VOR_ASSERT(c == '{' || c == '}');
    return "wing";
}

std::string char_string(char c) {
    return std::string(1, c);
}

bool starts_with(std::string text, std::string prefix) {
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(std::string text, std::string suffix) {
    // The size test must come first: with a longer suffix the unsigned subtraction would wrap
    // around.
    return suffix.size() <= text.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

char last_char(std::string text) {
    VOR_ASSERT(!text.empty());
    return text.back();
}

bool is_single_char(std::string text) {
    return text.size() == 1;
}

uint64_t text_length(std::string text) {
    return text.size();
}

// The first byte lands in the lowest bits, so "AB" gives 0x4241. Bytes past the eighth are
// ignored, and a shorter text leaves the high bytes zero.
uint64_t pack_le64(std::string text) {
    uint64_t v = 0;
    size_t n = text.size() < 8 ? text.size() : 8;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
    return v;
}

std::string int_to_text(int64_t n) {
    // The longest result, the most negative value, takes 20 characters and a NUL.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%" PRId64, n);
    return buffer;
}

// Counts the binary digits of the magnitude: 5 and -5 both give 3, and 0 gives 0.
int64_t bit_length(int64_t n) {
    // The magnitude as unsigned, so that the most negative value has 64 digits.
    uint64_t m = n < 0 ? uint64_t{0} - uint64_t(n) : uint64_t(n);
    int64_t digits = 0;
    while (m) {
        ++digits;
        m >>= 1;
    }
    return digits;
}
