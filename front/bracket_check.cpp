// The first look at program text: bracket pairs and the commas of call lists.
#include "front/bracket_check.h"

#include <cstddef>
#include <vector>

#include "term/fail.h"
#include "term/scan.h"
#include "term/text_util.h"

namespace {

std::string code_of(size_t index) {
    return encode_position5(static_cast<int64_t>(index));
}

std::string byte_text(char c) {
    return std::string(1, c);
}

bool fail_with(Report& report, int64_t& position, size_t index, std::string say,
               std::string status) {
    report.say = std::move(say);
    report.status = std::move(status);
    report.vip = code_of(index);
    position = static_cast<int64_t>(index);
    return false;
}

// Bracket pairs, first byte to last.
bool check_pairs(const std::string& text, Report& report, int64_t& position) {
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        char b = text[i];
        if (!open.empty() && text[open.back()] == '[') {
            // Inside a bracket text parentheses and wings count for nothing.
            if (b == ']') {
                open.pop_back();
            } else if (b == '[') {
                open.push_back(i);
            }
        } else if (b == '(' || b == '[' || b == '{') {
            open.push_back(i);
        } else if (b == ')' || b == ']' || b == '}') {
            if (open.empty()) {
                return fail_with(
                    report, position, i,
                    "Dangling right-" + bracket_kind_word(b) + " at [" + code_of(i) + "].",
                    "match");
            }
            size_t top = open.back();
            char opener = text[top];
            if ((opener == '(' && b == ')') || (opener == '{' && b == '}')) {
                open.pop_back();
            } else {
                fail_with(report, position, top,
                          "'" + byte_text(opener) + "' at [" + code_of(top) + "] doesn't fit '" +
                              byte_text(b) + "' at [" + code_of(i) + "].",
                          "match");
                report.tip = code_of(i);
                return false;
            }
        }
    }
    if (!open.empty()) {
        size_t top = open.back();
        return fail_with(
            report, position, top,
            "Dangling left-" + bracket_kind_word(text[top]) + " at [" + code_of(top) + "].",
            "match");
    }
    return true;
}

// Position of the "[" that opens the square group closing at i; the text's square
// brackets pair up once the first pass is through.
size_t square_group_start(const std::string& text, size_t i) {
    size_t depth = 0;
    for (size_t j = i + 1; j > 0; --j) {
        char c = text[j - 1];
        if (c == ']') {
            ++depth;
        } else if (c == '[' && --depth == 0) {
            return j - 1;
        }
    }
    VOR_ASSERT(false);
    return 0;
}

// Call-list commas, last byte to first, on a text whose brackets pair up.
bool check_commas(const std::string& text, Report& report, int64_t& position) {
    std::vector<size_t> stack;
    auto top_holds = [&](char c) { return !stack.empty() && text[stack.back()] == c; };
    for (size_t n = text.size(); n > 0; --n) {
        size_t i = n - 1;
        char b = text[i];
        switch (b) {
            case ']':
                // Nothing inside a bracket text is looked at.
                n = square_group_start(text, i) + 1;
                break;
            case ')':
            case '}': stack.push_back(i); break;
            case ',':
                if (top_holds(')')) {
                    stack.push_back(i);
                } else if (top_holds(',')) {
                    // A group keeps only its leftmost comma scanned so far.
                    stack.back() = i;
                }
                break;
            case '{':
                if (!stack.empty()) stack.pop_back();
                break;
            case '(':
                if (top_holds(',')) {
                    // A group with a comma at its own level must follow what it is applied to.
                    if (i == 0 || is_separator_char(text[i - 1])) {
                        size_t comma = stack.back();
                        return fail_with(
                            report, position, comma,
                            "Comma at [" + code_of(comma) + "] is not part of a valid call list.",
                            "comma");
                    }
                    stack.pop_back();
                }
                if (!stack.empty()) stack.pop_back();
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace

bool check_brackets(std::string text, Report& report, int64_t& position) {
    return check_pairs(text, report, position) && check_commas(text, report, position);
}
