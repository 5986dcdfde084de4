// Small predicates and conversions on bytes, texts and names.
//
// The name rules decide which texts can be defined as globals, which atoms the
// analysis looks up in the definitions, and how a name written in program text
// ("[+]") becomes the text of its atom ("+"). Bytes are read unsigned.
#pragma once

#include <cstdint>
#include <string>

// The 27 characters that can stand alone as names, in their stored order.
inline constexpr char kOperatorChars[] = "{,}~!@#$%^&*<>-|+/=\\.`'\":;?";

// True when the byte is one of the operator characters.
bool is_operator_char(char c);

// True when the text is not empty and every byte is 'a' to 'z' or '_'.
bool is_lowercase_name(std::string text);
// True when the text is exactly one byte 'a' to 'z'.
bool is_variable_name(std::string text);
// True for a name as program text writes it: a lowercase word, one byte
// 1-31, 'A'-'Z' or 127-255, or "[" + operator character + "]".
bool is_valid_name(std::string text);
// True for the text of an atom that stands for a global or a variable: a
// lowercase word, one byte 1-31, 'A'-'Z' or 127-255, or one operator character.
bool is_atom_name(std::string text);
// The same test on raw bytes, without building a string.
bool is_atom_name_bytes(const char* bytes, size_t n);
// Ends the process with an assertion line unless is_atom_name holds.
void assert_atom_name(std::string text);
// "[c]" gives "c"; any other valid name is answered unchanged; an invalid
// name ends the process with an assertion line.
std::string name_to_atom_text(std::string text);

// True for newline, blank and # % & ' * + , - . / : ; < = > ? @ \ ^ |.
bool is_separator_char(char c);
// True for ( [ {.
bool is_opening_bracket(char c);
// True for ) ] }.
bool is_closing_bracket(char c);
// True for the six bracket characters.
bool is_bracket_char(char c);
// "parenthesis", "bracket" or "wing" for a bracket character; any other byte
// ends the process with an assertion line.
std::string bracket_kind_word(char c);

// The one-byte text of the byte.
std::string char_string(char c);
// True when the text begins with the prefix (false when the prefix is longer).
bool starts_with(std::string text, std::string prefix);
// True when the text ends with the suffix (false when the suffix is longer).
bool ends_with(std::string text, std::string suffix);
// The last byte; the empty text ends the process with an assertion line.
char last_char(std::string text);
// True when the text has exactly one byte.
bool is_single_char(std::string text);
// The length of the text in bytes.
uint64_t text_length(std::string text);
// The first min(length, 8) bytes as an integer, byte i in bits 8i..8i+7.
uint64_t pack_le64(std::string text);
// The decimal text of n, with "-" in front when negative.
std::string int_to_text(int64_t n);
// The number of base-two digits of the magnitude of n (0 for 0).
int64_t bit_length(int64_t n);
