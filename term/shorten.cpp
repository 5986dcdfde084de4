// Shortening of names and expressions for report fields, and display escapes.
#include "term/shorten.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "term/scan.h"

namespace {

// 72: the longest detail a report field carries.
constexpr size_t kShortLimit = 72;

char closer_of(char opener) {
    switch (opener) {
        case '(': return ')';
        case '{': return '}';
        default: return ']';
    }
}

// The common walk: with_braces says whether "{" and "}" are tracked.
std::string abbreviate(const std::string& text, bool with_braces) {
    std::string out;
    std::vector<char> open;
    for (char c : text) {
        // The length the result would have if it were closed now.
        size_t total = out.size() + open.size();
        if (total >= kShortLimit) break;
        if (!open.empty() && open.back() == '[') {
            // Inside a square-bracket group only square brackets count.
            if (c == '[') {
                if (total + 1 == kShortLimit) break;
                open.push_back(c);
            } else if (c == ']') {
                open.pop_back();
            }
        } else {
            bool opener = c == '(' || c == '[' || (with_braces && c == '{');
            bool closer = c == ')' || (with_braces && c == '}');
            if (opener) {
                if (total + 1 == kShortLimit) break;
                open.push_back(c);
            } else if (closer && !open.empty()) {
                open.pop_back();
            }
        }
        out += c;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += closer_of(*it);
    return out;
}

}  // namespace

std::string abbreviate_expression(std::string text) {
    return abbreviate(text, true);
}

std::string abbreviate_expression_no_braces(std::string text) {
    return abbreviate(text, false);
}

std::string abbreviate_expression_copy(std::string text) {
    return abbreviate_expression(std::move(text));
}

std::string abbreviate_source(std::string text) {
    return abbreviate_expression(normalize_whitespace(std::move(text)));
}

std::string abbreviate_name(std::string text) {
    // A name of exactly five bytes is written with a blank and a double quote after it.
    if (text.size() == 5) return text + " \"";
    if (text.size() <= kShortLimit) return text;
    return text.substr(0, kShortLimit - 3) + "...";
}

std::string escape_for_display(std::string text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 32 && b <= 126 && c != '[' && c != ']') {
            out += c;
        } else {
            out += '[';
            out += kHex[b >> 4];
            out += kHex[b & 15];
            out += ']';
        }
    }
    return out;
}
