// Writing a term back as program text.
//
// How a pair is written depends only on a few facts about the texts of its two children:
// their first, second and last bytes, which byte classes they hold, and whether the right
// one is a single bracket text. The printer therefore works in two walks, each with an
// explicit stack, so that deep terms cost no machine stack and no text is copied once
// per level. The first walk computes those facts bottom-up and records how each pair is
// written; the second writes the text from its last byte to its first, consuming those
// records in the reverse of the order the first walk made them, and turns it round.
#include "front/printer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// How one pair is written, from L and R, the texts of its children.
enum Layout : uint8_t {
    kGlue,        // L then R
    kParenNew,    // "(" L " " R ")"
    kParenExtend  // L without its closing ")", then " " R ")"
};

// Byte classes: lower-case letters and "_", digits, everything else.
constexpr uint8_t kClassLower = 1;
constexpr uint8_t kClassDigit = 2;
constexpr uint8_t kClassOther = 4;

uint8_t class_of(unsigned char b) {
    if ((b >= 'a' && b <= 'z') || b == '_') return kClassLower;
    if (b >= '0' && b <= '9') return kClassDigit;
    return kClassOther;
}

constexpr int64_t kNoDepth = std::numeric_limits<int64_t>::max();

int64_t add_saturating(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

// The facts about one non-empty written text that decide how it joins others. Square
// depth counts "[" as +1 and "]" as -1, as when a bracket text is matched.
struct Shape {
    unsigned char first = 0;
    unsigned char second = 0;  // meaningful when two_or_more
    unsigned char last = 0;
    uint8_t classes = 0;
    bool two_or_more = false;
    int64_t depth = 0;              // after the whole text
    int64_t low = kNoDepth;         // least depth after any non-empty prefix
    int64_t low_proper = kNoDepth;  // the same over prefixes shorter than the text
};

Shape shape_of(const std::string& s) {
    Shape sh;
    sh.first = static_cast<unsigned char>(s[0]);
    sh.two_or_more = s.size() >= 2;
    if (sh.two_or_more) sh.second = static_cast<unsigned char>(s[1]);
    sh.last = static_cast<unsigned char>(s.back());
    int64_t d = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        unsigned char b = static_cast<unsigned char>(s[k]);
        sh.classes |= class_of(b);
        if (b == '[') ++d;
        if (b == ']') --d;
        if (k + 1 < s.size()) sh.low_proper = std::min(sh.low_proper, d);
        sh.low = std::min(sh.low, d);
    }
    sh.depth = d;
    return sh;
}

Shape concat(const Shape& a, const Shape& b) {
    Shape sh;
    sh.first = a.first;
    sh.second = a.two_or_more ? a.second : b.first;
    sh.last = b.last;
    sh.classes = a.classes | b.classes;
    sh.two_or_more = true;
    sh.depth = add_saturating(a.depth, b.depth);
    sh.low = std::min(a.low, add_saturating(a.depth, b.low));
    sh.low_proper =
        b.low_proper == kNoDepth ? a.low : std::min(a.low, add_saturating(a.depth, b.low_proper));
    return sh;
}

// True when the text is one bracket text: its first "[" is closed by its last byte.
bool is_one_bracket_text(const Shape& s) {
    return s.first == '[' && s.depth == 0 && s.low_proper >= 1;
}

const Shape& shape_blank() {
    static const Shape s = shape_of(" ");
    return s;
}

const Shape& shape_close() {
    static const Shape s = shape_of(")");
    return s;
}

// The text an atom is written as.
std::string atom_source(const Term* t) {
    size_t n = term_cell_text_length(t);
    const char* s = term_text_cell(t);
    if (n == 0 || s[0] == ')' || s[0] == ']') return "()";
    if (s[0] == ' ') {
        // A real atom: a blank and the eight bytes of a double, least significant first.
        double d = 0;
        std::memcpy(&d, s + 1, std::min<size_t>(n - 1, sizeof d));
        char buffer[99];
        std::snprintf(buffer, sizeof buffer, "%e", d);
        return std::string("real[") + buffer + "]";
    }
    if (s[0] == '(') {
        // A raw atom: "(" length digits ")" payload; the payload's own brackets and
        // newlines are escaped so that the text stays one bracket group.
        size_t k = 1;
        while (k < n && s[k] != ')') ++k;
        std::string out = "cape[";
        for (size_t i = k + 1; i < n; ++i) {
            switch (s[i]) {
                case '\n': out += "[p]"; break;
                case '[': out += "[q]"; break;
                case ']': out += "[r]"; break;
                default: out += s[i]; break;
            }
        }
        out += ']';
        return out;
    }
    return std::string(s, n);
}

Layout choose_layout(const Shape& l, const Shape& r) {
    if (l.first == '(' && l.two_or_more && l.second != ')') return kParenExtend;
    if (is_one_bracket_text(r)) return kGlue;
    bool mixed = (r.classes & (r.classes - 1)) != 0;
    if (mixed || (r.two_or_more && r.classes == kClassOther)) return kParenNew;
    uint8_t e = class_of(l.last);
    if ((e == kClassLower && r.classes == kClassLower) ||
        (e == kClassDigit && r.classes == kClassDigit)) {
        return kParenNew;
    }
    return kGlue;
}

Shape joined_shape(Layout layout, const Shape& l, const Shape& r) {
    switch (layout) {
        case kGlue: return concat(l, r);
        case kParenNew: {
            static const Shape open = shape_of("(");
            return concat(concat(concat(concat(open, l), shape_blank()), r), shape_close());
        }
        case kParenExtend: {
            // L ends with ")", which changes no square depth; its depths without that
            // byte are those of its proper prefixes.
            Shape cut = l;
            cut.low = l.low_proper;
            return concat(concat(concat(cut, shape_blank()), r), shape_close());
        }
    }
    return concat(l, r);
}

// First walk: the layout of every pair, in the order the pairs are finished (left
// subtree, right subtree, the pair itself).
std::vector<uint8_t> plan_layouts(const Term* root) {
    std::vector<uint8_t> layouts;
    // Each frame is a pair and how many of its children are done (0, 1 or 2).
    std::vector<std::pair<const Term*, uint8_t>> frames;
    std::vector<Shape> shapes;
    auto enter = [&](const Term* t) {
        if (term_header_is_atom(t)) {
            shapes.push_back(shape_of(atom_source(t)));
        } else {
            frames.push_back({t, 0});
        }
    };
    enter(root);
    while (!frames.empty()) {
        auto& [t, done] = frames.back();
        if (done == 0) {
            done = 1;
            enter(term_left_cell(t));
        } else if (done == 1) {
            done = 2;
            enter(term_right_cell(t));
        } else {
            Shape r = shapes.back();
            shapes.pop_back();
            Shape l = shapes.back();
            shapes.pop_back();
            Layout layout = choose_layout(l, r);
            layouts.push_back(layout);
            shapes.push_back(joined_shape(layout, l, r));
            frames.pop_back();
        }
    }
    return layouts;
}

// Second-walk tasks: a term to write (with or without its closing parenthesis) or one
// literal byte.
struct Task {
    const Term* term;  // null for a literal byte
    char byte;
    bool omit_close;
};

}  // namespace

std::string term_to_source_text(TermRef term) {
    std::vector<uint8_t> layouts = plan_layouts(term.get());
    // The text is written backwards: each pair's closing bytes first, then its right
    // child, then its left child, which meets the layouts newest first.
    std::string out;
    std::vector<Task> tasks;
    tasks.push_back({term.get(), 0, false});
    while (!tasks.empty()) {
        Task task = tasks.back();
        tasks.pop_back();
        if (task.term == nullptr) {
            out += task.byte;
            continue;
        }
        const Term* t = task.term;
        if (term_header_is_atom(t)) {
            // Only a pair written in parentheses is ever asked to leave off its ")".
            VOR_ASSERT(!task.omit_close);
            std::string text = atom_source(t);
            out.append(text.rbegin(), text.rend());
            continue;
        }
        VOR_ASSERT(!layouts.empty());
        Layout layout = static_cast<Layout>(layouts.back());
        layouts.pop_back();
        const Term* l = term_left_cell(t);
        const Term* r = term_right_cell(t);
        switch (layout) {
            case kGlue:
                VOR_ASSERT(!task.omit_close);
                tasks.push_back({l, 0, false});
                tasks.push_back({r, 0, false});
                break;
            case kParenNew:
                if (!task.omit_close) out += ')';
                tasks.push_back({nullptr, '(', false});
                tasks.push_back({l, 0, false});
                tasks.push_back({nullptr, ' ', false});
                tasks.push_back({r, 0, false});
                break;
            case kParenExtend:
                if (!task.omit_close) out += ')';
                tasks.push_back({l, 0, true});
                tasks.push_back({nullptr, ' ', false});
                tasks.push_back({r, 0, false});
                break;
        }
    }
    std::reverse(out.begin(), out.end());
    return out;
}
