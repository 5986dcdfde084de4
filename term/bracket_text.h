// Bracket texts: the atom form of texts and the byte-to-numeral table.
//
// A bracket text is "[" + elements + "]", an element being one byte other than
// newline, "[" and "]", or a nested group. Every such byte stands for one group
// made of brackets only (the numeral of its notation index + 145); the
// character table holds that correspondence in both directions, and the
// operations here translate between a byte and its group whenever an element
// is put in or taken out.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Numeral of a byte -> the one-byte string, and the one-byte string -> its
// numeral, for the 253 bytes other than newline, "[" and "]".
using BracketCharTable = std::map<std::string, std::string>;

// Takes nothing; answers the character table, built on the first call.
const BracketCharTable& bracket_char_table();

// Takes a mode (1, 2 or 3) and a notation character; answers the byte they
// denote. A mode-2 character without a byte ends the process ("nopqchar").
uint8_t byte_from_notation(int mode, char c);

// Takes x; answers the largest s with s * s <= x.
uint64_t isqrt(uint64_t x);

// Takes n below 677; answers the group of brackets only that stands for n.
// n of 677 or more ends the process with an assertion line.
std::string bracket_numeral(uint64_t n);

// Takes a bracket text and an element; answers the text with the element added
// last, a byte's numeral written as the byte and a one-byte element as its
// numeral.
std::string bracket_append(std::string text, std::string element);

// Takes a bracket text other than "[]"; answers the position where its last
// element begins. Only the last element is looked at.
size_t bracket_last_start(std::string text);

// Takes a bracket text other than "[]"; answers it without its last element.
std::string bracket_drop_last(std::string text);

// Takes a bracket text other than "[]"; answers its last element as a group
// (a byte comes back as its numeral).
std::string bracket_last_element(std::string text);
