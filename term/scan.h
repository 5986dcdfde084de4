// Program text scanning: spacing, bracket matching, top-level search, cutting
// and position codes.
//
// Whitespace is the blank and the newline only. "(" and "{" open a group that
// ")" or "}" closes (the two kinds are not told apart); "[" opens a square
// group that "]" closes, inside which only "[" and "]" count. The texts given
// here have balanced, properly nested brackets (the bracket check ran first).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

// Ascending text positions found by find_top_level; the cutting operations
// read and remove them at either end.
using CutPositions = std::deque<uint64_t>;

// The text with its ends trimmed and each inner run of whitespace dropped
// (beside a separator, after ( { }, before ) } {) or made one newline (when it
// holds one) or one blank; square groups are copied unchanged.
std::string normalize_whitespace(std::string text);
// The position of the bracket matching the one at p (forward for an opener,
// backward for a closer); p itself for any other byte. p outside the text is
// an assertion.
int64_t matching_bracket(std::string text, int64_t p);
// Every top-level position whose byte is in the NUL-terminated set; a byte
// listed twice is found twice. Bytes inside groups are never found.
CutPositions find_top_level(std::string text, const char* set);
// The text before the first position; the whole text when there is none.
std::string cut_first_segment(const CutPositions& positions, std::string text);
// The text after the last position's group; the whole text when there is none.
std::string cut_last_segment(const CutPositions& positions, std::string text);
// Removes the first position s; answers the text from s + 1 up to the new
// first position, or to the end when none is left.
std::string cut_pop_front_segment(CutPositions& positions, std::string text);
// Removes the last position e; answers the text from just after the new last
// position's group up to e, or from the start up to e when none is left.
std::string cut_pop_back_segment(CutPositions& positions, std::string text);
// The five-digit position code of 0 <= n <= 2^30 ("!!!!!" for 2^30); any
// other n is an assertion.
std::string encode_position5(int64_t n);
// True when 0 <= n <= 2^30.
bool position_in_range(int64_t n);
