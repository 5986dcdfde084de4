// Program text scanning: spacing, bracket matching, top-level search, cutting
// and position codes.
#include "term/scan.h"

#include <cstring>
#include <string_view>

#include "term/digits.h"
#include "term/fail.h"
#include "term/text_util.h"

namespace {

// A tab or carriage return fails this test, so normalize_whitespace copies it like a letter.
bool is_space(char c) {
    return c == ' ' || c == '\n';
}

// 2^30: the largest position a code can hold.
constexpr int64_t kPositionLimit = int64_t{1} << 30;

// The loop has no end of its own: it leaves by a return or by an assertion when q runs off the
// text. In "(a[)]b)" from 0, depth becomes 1, the group at 2 is skipped to 4, and the answer is 6.
int64_t match_in(std::string_view text, int64_t p) {
    VOR_ASSERT(p >= 0 && uint64_t(p) < text.size());
    char b = text[size_t(p)];
    if (!is_bracket_char(b)) return p;
    // Depth changes by the direction, so the starting bracket counts as +1 whether the walk goes
    // forward or backward.
    int64_t direction = is_opening_bracket(b) ? 1 : -1;
    bool square = b == '[' || b == ']';
    int64_t depth = 0;
    for (int64_t q = p;; q += direction) {
        VOR_ASSERT(q >= 0 && uint64_t(q) < text.size());
        char c = text[size_t(q)];
        if (square) {
            if (c == '[')
                depth += direction;
            else if (c == ']')
                depth -= direction;
            VOR_ASSERT(depth >= 0);
            if (depth == 0) return q;
        } else if (c == '[' || c == ']') {
            // A square group is skipped whole; its parentheses do not count. A
            // square bracket facing the walk means the nesting is broken.
            VOR_ASSERT(c == (direction > 0 ? '[' : ']'));
            // This recursion is one level deep, since a call that starts on a square bracket takes
            // the square branch, which never calls again.
            q = match_in(text, q);
        } else {
            if (c == '(' || c == '{')
                depth += direction;
            else if (c == ')' || c == '}')
                depth -= direction;
            VOR_ASSERT(depth >= 0);
            if (depth == 0) return q;
        }
    }
}

}  // namespace

std::string normalize_whitespace(std::string text) {
    size_t begin = 0, end = text.size();
    while (begin < end && is_space(text[begin])) ++begin;
    while (end > begin && is_space(text[end - 1])) --end;
    std::string out;
    out.reserve(end - begin);
    size_t i = begin;
    while (i < end) {
        char c = text[i];
        if (c == '[') {
            // A square group keeps its spacing; an unclosed one runs to the end.
            size_t depth = 0;
            // The body must run before the test: depth is 0 until the opening "[" itself has been
            // counted.
            do {
                if (text[i] == '[')
                    ++depth;
                else if (text[i] == ']')
                    --depth;
                out.push_back(text[i++]);
            } while (depth != 0 && i < end);
        } else if (!is_space(c)) {
            out.push_back(c);
            ++i;
        } else {
            bool newline = false;
            size_t run = i;
            while (i < end && is_space(text[i])) newline |= text[i++] == '\n';
            // The ends were trimmed, so the run has a byte on each side.
            char before = text[run - 1], after = text[i];
            // The neighbours are read from the input, not from out, so what was dropped earlier
            // has no influence here.
            bool drop = is_separator_char(before) || is_separator_char(after) || before == '(' ||
                        before == '{' || before == '}' || after == ')' || after == '}' ||
                        after == '{';
            if (!drop) out.push_back(newline ? '\n' : ' ');
        }
    }
    return out;
}

int64_t matching_bracket(std::string text, int64_t p) {
    return match_in(text, p);
}

CutPositions find_top_level(std::string text, const char* set) {
    CutPositions found;
    size_t set_size = std::strlen(set);
    // match_in answers i itself for an ordinary byte, so the walk steps by one there and jumps
    // past a whole group at an opener. The opener is tested before the jump and can be found too.
    // "a,(b,c),d" with "," gives 1 and 7.
    for (int64_t i = 0; uint64_t(i) < text.size(); i = match_in(text, i) + 1)
        for (size_t k = 0; k < set_size; ++k)
            if (set[k] == text[size_t(i)]) found.push_back(uint64_t(i));
    return found;
}

std::string cut_first_segment(const CutPositions& positions, std::string text) {
    if (positions.empty()) return text;
    return text.substr(0, positions.front());
}

std::string cut_last_segment(const CutPositions& positions, std::string text) {
    if (positions.empty()) return text;
    // When the position holds an opener, the cut starts after its closer: "a(b)c" with position 1
    // gives g = 3 and "c".
    int64_t g = match_in(text, int64_t(positions.back()));
    return text.substr(size_t(g) + 1);
}

// The positions index the whole text, so each call needs that same text again. "a,b,c" with 1 and
// 3 gives "b", then "c"; "a" comes only from cut_first_segment, before the first pop.
std::string cut_pop_front_segment(CutPositions& positions, std::string text) {
    VOR_ASSERT(!positions.empty());
    uint64_t s = positions.front();
    positions.pop_front();
    uint64_t stop = positions.empty() ? text.size() : positions.front();
    return text.substr(s + 1, stop - (s + 1));
}

// "a,b,c" with 1 and 3 gives "b", then "a"; "c" must be taken by cut_last_segment before the first
// pop.
std::string cut_pop_back_segment(CutPositions& positions, std::string text) {
    VOR_ASSERT(!positions.empty());
    uint64_t e = positions.back();
    positions.pop_back();
    uint64_t start =
        positions.empty() ? 0 : uint64_t(match_in(text, int64_t(positions.back()))) + 1;
    return text.substr(start, e - start);
}

std::string encode_position5(int64_t n) {
    VOR_ASSERT(position_in_range(n));
    // Five base-64 digits end at 2^30 - 1, so without this case the limit would get the same code
    // as 0.
    if (n == kPositionLimit) return "!!!!!";
    std::string code(5, '_');
    // The lowest digit is written first, from the right: 65 gives the digit values 0, 0, 0, 1, 1.
    for (int i = 4; i >= 0; --i, n /= 64) code[size_t(i)] = kDigitAlphabet[n % 64];
    return code;
}

bool position_in_range(int64_t n) {
    return n >= 0 && n <= kPositionLimit;
}
