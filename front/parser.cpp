// The infix parser: operator levels, tight operators, call lists and tokens.
#include "front/parser.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// Grammar levels. The eight operator levels come first, loosest first, so
// that the next tighter level of an operator level is the following value.
enum Level : uint8_t {
    kExpression,
    kQuery,
    kLogic,
    kCompare,
    kApply,
    kSum,
    kProduct,
    kPower,
    kPostfix,
    kPrefix,
    kTight,
    kTightSegment,
    kJuxtaposition,
    kToken,
    kPrimary,
    kCharToken,
    kCommaList,
};

// Operator characters of the eight operator levels.
constexpr const char* kLevelChars[] = {";\\{", "?\n", "&|", "=<>#", "@ ", "+-:.", "*/%'", "^"};

using ByteSet = std::array<bool, 256>;

ByteSet byte_set(const char* chars, size_t n) {
    ByteSet set{};
    for (size_t i = 0; i < n; ++i) set[static_cast<unsigned char>(chars[i])] = true;
    return set;
}

const ByteSet& level_set(uint8_t level) {
    static const std::array<ByteSet, 8> sets = [] {
        std::array<ByteSet, 8> s{};
        for (size_t i = 0; i < 8; ++i)
            s[i] = byte_set(kLevelChars[i], std::char_traits<char>::length(kLevelChars[i]));
        return s;
    }();
    return sets[level];
}

const ByteSet& comma_set() {
    static const ByteSet set = byte_set(",", 1);
    return set;
}

const ByteSet& tight_set() {
    static const ByteSet set = byte_set("~!\"$`", 5);
    return set;
}

// The 33 bytes that continue a token of other bytes: the operator and bracket
// characters, the comma, the blank and the newline. Every other byte that is
// no lower-case letter, "_" or digit starts a token of its own.
const ByteSet& continuing_set() {
    static const char chars[] = "~!@#$%^&*<>-|+/=\\.`'\":;?(){},[] \n";
    static const ByteSet set = byte_set(chars, sizeof chars - 1);
    return set;
}

bool is_name_byte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c == '_';
}
bool is_digit_byte(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The text being parsed with the partner of every bracket. match[i] is the
// position of the bracket that pairs with the one at i, or i itself for any
// other byte and for a bracket without a partner. "(" and "{" pair with ")"
// or "}" alike; inside a square group only "[" and "]" count.
struct Source {
    std::string text;
    std::vector<size_t> match;

    explicit Source(std::string t) : text(std::move(t)), match(text.size()) {
        size_t n = text.size();
        for (size_t i = 0; i < n; ++i) match[i] = i;
        std::vector<size_t> plain;
        size_t i = 0;
        while (i < n) {
            char c = text[i];
            if (c == '[') {
                // A square group: only square brackets count up to its end.
                std::vector<size_t> square{i};
                size_t j = i + 1;
                for (; j < n && !square.empty(); ++j) {
                    if (text[j] == '[') {
                        square.push_back(j);
                    } else if (text[j] == ']') {
                        match[square.back()] = j;
                        match[j] = square.back();
                        square.pop_back();
                    }
                }
                i = j;
                continue;
            }
            if (c == '(' || c == '{') {
                plain.push_back(i);
            } else if ((c == ')' || c == '}') && !plain.empty()) {
                match[plain.back()] = i;
                match[i] = plain.back();
                plain.pop_back();
            }
            ++i;
        }
    }

    unsigned char at(size_t i) const { return static_cast<unsigned char>(text[i]); }
    bool opens(size_t i) const { return match[i] > i; }
    // The position after the byte at i, or after the whole group it opens.
    size_t next(size_t i) const { return (opens(i) ? match[i] : i) + 1; }
    std::string slice(size_t b, size_t e) const { return text.substr(b, e - b); }

    // Appends every position in [b, e) outside all groups whose byte is in the
    // set, and answers how many. A brace without a partner is no group and is
    // not listed.
    size_t top_level(size_t b, size_t e, const ByteSet& set, std::vector<size_t>& marks) const {
        size_t before = marks.size();
        for (size_t i = b; i < e; i = next(i)) {
            unsigned char c = at(i);
            if (set[c] && (c != '{' || opens(i))) marks.push_back(i);
        }
        return marks.size() - before;
    }
};

enum class Work : uint8_t { Parse, FoldLeft, FoldRight, FoldApply, WrapLeading, WrapTrailing };

// One pending step. Parse pushes one value for the range [begin, end) at its
// level. FoldLeft and FoldRight replace the values their count operators need
// by one value, taking the operators' positions off the top of the mark stack;
// FoldApply applies the first of its count values to the others in turn.
// WrapLeading applies the tight operators of [begin, end) to the top value,
// the first outermost, and WrapTrailing those of [begin, end), the last
// outermost. An operator-dense text makes a task for each operand at once, so
// a task stays small: four words.
struct Task {
    Work work;
    uint8_t level;
    size_t begin, end;
    size_t count;
};

TermRef apply(TermRef f, TermRef x) {
    return term_new_pair(std::move(f), std::move(x));
}

struct Parser {
    Source src;
    std::vector<Task> tasks;
    std::vector<TermRef> values;
    // The operator positions of the pending folds, the latest fold's on top: folds finish in
    // the reverse order of their scheduling.
    std::vector<size_t> marks;
    // One cell for each one-byte atom of the parse: operators and one-letter tokens are most
    // of an operator-dense text, and interning would join the copies into one cell anyway.
    TermRef one_byte[256];

    explicit Parser(std::string text) : src(std::move(text)) {}

    TermRef char_atom(unsigned char c) {
        TermRef& cached = one_byte[c];
        if (cached.get() == nullptr) cached = termref_from_string_checked(std::string(1, char(c)));
        return cached;
    }

    TermRef empty_operand() { return char_atom('}'); }

    TermRef apply_operator(unsigned char o, TermRef left, TermRef right) {
        return apply(apply(char_atom(o), std::move(left)), std::move(right));
    }

    void push_task(Work work, uint8_t level, size_t b, size_t e, size_t count) {
        tasks.push_back({work, level, b, e, count});
    }

    void push_parse(uint8_t level, size_t b, size_t e) {
        push_task(Work::Parse, level, b, e, 0);
    }

    void push_fold_apply(size_t count) {
        push_task(Work::FoldApply, 0, 0, 0, count);
    }

    // The trailing operators of [after_b, after_e) go around the leading ones of [b, e).
    void push_wrap(size_t b, size_t e, size_t after_b, size_t after_e) {
        if (after_b < after_e) push_task(Work::WrapTrailing, 0, after_b, after_e, 0);
        if (b < e) push_task(Work::WrapLeading, 0, b, e, 0);
    }

    struct Piece {
        uint8_t level;
        size_t begin, end;
    };

    // Schedules the pieces so that their values arrive in order, after the
    // task already pushed that combines them.
    void push_pieces(const std::vector<Piece>& pieces) {
        for (size_t i = pieces.size(); i-- > 0;)
            push_parse(pieces[i].level, pieces[i].begin, pieces[i].end);
    }

    TermRef run(uint8_t level) {
        push_parse(level, 0, src.text.size());
        while (!tasks.empty()) {
            Task t = tasks.back();
            tasks.pop_back();
            switch (t.work) {
                case Work::Parse: parse(t.level, t.begin, t.end); break;
                case Work::FoldLeft: fold_left(t.count); break;
                case Work::FoldRight: fold_right(t.level, t.count); break;
                case Work::FoldApply: fold_apply(t.count); break;
                case Work::WrapLeading: wrap_leading(t.begin, t.end); break;
                case Work::WrapTrailing: wrap_trailing(t.begin, t.end); break;
            }
        }
        VOR_ASSERT(values.size() == 1);
        return std::move(values.back());
    }

    // Parses [b, e) at the level, pushing its value or the tasks that make it.
    void parse(uint8_t level, size_t b, size_t e) {
        if (b >= e) {
            values.push_back(empty_operand());
            return;
        }
        switch (level) {
            case kPostfix: return postfix(b, e);
            case kPrefix: return prefix(b, e, e, e);
            case kTight: return tight(b, e);
            case kTightSegment: return tight_segment(b, e);
            case kJuxtaposition: return juxtaposition(b, e);
            case kToken: return token(b, e);
            case kPrimary: return primary(b, e);
            case kCharToken: return char_token(b, e);
            case kCommaList: return comma_list(b, e);
            default: break;
        }
        for (; level <= kPower; ++level) {
            size_t count = src.top_level(b, e, level_set(level), marks);
            if (count == 0) continue;
            bool right =
                level == kExpression || level == kLogic || level == kCompare || level == kPower;
            if (right)
                schedule_fold_right(level, level + 1, b, e, count);
            else
                schedule_fold_left(level, b, e, count);
            return;
        }
        postfix(b, e);
    }

    // The last count marks: the operators of [b, e) at the level. The pieces are
    // pushed last first, so that their values arrive in order.
    void schedule_fold_right(uint8_t level, uint8_t next, size_t b, size_t e, size_t count) {
        push_task(Work::FoldRight, level, 0, 0, count);
        const size_t* level_marks = marks.data() + marks.size() - count;
        size_t to = e;
        for (size_t j = count; j-- > 0;) {
            size_t p = level_marks[j];
            push_parse(next, src.next(p), to);
            // A brace group: the operand before it, then its item list.
            if (src.at(p) == '{') push_parse(kCommaList, p + 1, src.match[p]);
            to = p;
        }
        push_parse(next, b, to);
    }

    void schedule_fold_left(uint8_t level, size_t b, size_t e, size_t count) {
        push_task(Work::FoldLeft, level, 0, 0, count);
        const size_t* level_marks = marks.data() + marks.size() - count;
        size_t to = e;
        for (size_t j = count; j-- > 0;) {
            push_parse(uint8_t(level + 1), level_marks[j] + 1, to);
            to = level_marks[j];
        }
        push_parse(uint8_t(level + 1), b, to);
    }

    void comma_list(size_t b, size_t e) {
        size_t count = src.top_level(b, e, comma_set(), marks);
        if (count == 0) return push_parse(kExpression, b, e);
        schedule_fold_right(kCommaList, kExpression, b, e, count);
    }

    // Tight operators at both ends: the trailing ones, last outermost, around
    // the leading ones, first outermost, around the rest.
    void postfix(size_t b, size_t e) {
        size_t core_end = e;
        while (core_end > b && tight_set()[src.at(core_end - 1)]) --core_end;
        prefix(b, core_end, core_end, e);
    }

    void prefix(size_t b, size_t e, size_t after_b, size_t after_e) {
        size_t core = b;
        while (core < e && tight_set()[src.at(core)]) ++core;
        if (core == b && after_b == after_e) return tight(b, e);
        push_wrap(b, core, after_b, after_e);
        push_parse(kTight, core, e);
    }

    void tight(size_t b, size_t e) {
        std::vector<size_t> runs;
        for (size_t i = b; i < e;) {
            unsigned char c = src.at(i);
            if (!tight_set()[c]) {
                i = src.next(i);
                continue;
            }
            runs.push_back(i);
            while (i < e && tight_set()[src.at(i)]) ++i;
        }
        if (runs.empty()) return juxtaposition(b, e);
        push_fold_apply(runs.size() + 1);
        runs.push_back(e);
        for (size_t k = runs.size() - 1; k-- > 0;) {
            size_t run_end = runs[k];
            while (run_end < runs[k + 1] && tight_set()[src.at(run_end)]) ++run_end;
            push_wrap(runs[k], run_end, 0, 0);
            push_parse(kJuxtaposition, run_end, runs[k + 1]);
        }
        push_parse(kJuxtaposition, b, runs[0]);
    }

    void tight_segment(size_t b, size_t e) {
        size_t core = b;
        while (core < e && tight_set()[src.at(core)]) ++core;
        push_wrap(b, core, 0, 0);
        push_parse(kJuxtaposition, core, e);
    }

    // The end of the group opened at i, kept inside [.., e).
    size_t group_end(size_t i, size_t e) const {
        size_t m = src.opens(i) ? src.match[i] : i;
        return m < e ? m : e - 1;
    }

    bool breaks_before(size_t i) const {
        unsigned char b = src.at(i), p = src.at(i - 1);
        if (p == ')' || p == ']' || b == '(' || b == '[') return true;
        if (is_name_byte(b) && !is_name_byte(p)) return true;
        if (is_digit_byte(b) && !is_digit_byte(p)) return true;
        return !is_name_byte(b) && !is_digit_byte(b) && !continuing_set()[b];
    }

    void juxtaposition(size_t b, size_t e) {
        std::vector<std::pair<size_t, size_t>> tokens;
        size_t start = b;
        for (size_t i = group_end(b, e) + 1; i < e; ++i) {
            if (breaks_before(i)) {
                tokens.emplace_back(start, i);
                start = i;
            }
            unsigned char c = src.at(i);
            if (c == '(' || c == '[') i = group_end(i, e);
        }
        tokens.emplace_back(start, e);
        if (tokens.size() == 1) return token(b, e);

        std::vector<Piece> pieces{{kToken, tokens[0].first, tokens[0].second}};
        for (size_t k = 1; k < tokens.size(); ++k) {
            auto [tb, te] = tokens[k];
            if (src.at(tb) == '(' && src.opens(tb) && src.match[tb] == te - 1) {
                // A call list: every item, empty ones included, is one argument.
                size_t from = tb + 1;
                size_t count = src.top_level(tb + 1, te - 1, comma_set(), marks);
                for (size_t j = marks.size() - count; j < marks.size(); ++j) {
                    pieces.push_back({kExpression, from, marks[j]});
                    from = marks[j] + 1;
                }
                marks.resize(marks.size() - count);
                pieces.push_back({kExpression, from, te - 1});
            } else {
                pieces.push_back({kToken, tb, te});
            }
        }
        push_fold_apply(pieces.size());
        push_pieces(pieces);
    }

    void token(size_t b, size_t e) {
        unsigned char c = src.at(b);
        if (is_digit_byte(c) || is_name_byte(c)) return values.push_back(atom(b, e));
        primary(b, e);
    }

    void primary(size_t b, size_t e) {
        unsigned char c = src.at(b);
        bool whole_group = src.opens(b) && src.match[b] == e - 1;
        if (c == '[' || c == '(') {
            // A bracket without its partner would make an atom of no valid
            // format; such a token stands for an empty operand instead.
            if (!whole_group) return values.push_back(empty_operand());
            if (c == '[') return values.push_back(atom(b, e));
            return push_parse(kExpression, b + 1, e - 1);
        }
        char_token(b, e);
    }

    void char_token(size_t b, size_t e) {
        std::string bytes = src.slice(b, e);
        // A newline in program text is an operator, so the newline atom is
        // written as a NUL byte.
        if (bytes[0] == '\0') bytes[0] = '\n';
        if (bytes.size() == 1) return values.push_back(char_atom(bytes[0]));
        values.push_back(termref_from_string_checked(std::move(bytes)));
    }

    TermRef atom(size_t b, size_t e) {
        if (e - b == 1) return char_atom(src.at(b));
        return termref_from_string_checked(src.slice(b, e));
    }

    void fold_left(size_t count) {
        const size_t* level_marks = marks.data() + marks.size() - count;
        size_t base = values.size() - (count + 1);
        TermRef acc = std::move(values[base]);
        for (size_t j = 0; j < count; ++j) {
            TermRef piece = std::move(values[base + 1 + j]);
            unsigned char o = src.at(level_marks[j]);
            if (o == '\n')
                acc = apply(std::move(piece), std::move(acc));  // a\nb -> (b a)
            else if (o == ' ')
                acc = apply(std::move(acc), std::move(piece));  // a b -> (a b)
            else
                acc = apply_operator(o, std::move(acc), std::move(piece));
        }
        marks.resize(marks.size() - count);
        values.resize(base);
        values.push_back(std::move(acc));
    }

    void fold_right(uint8_t level, size_t count) {
        const size_t* level_marks = marks.data() + marks.size() - count;
        size_t top = values.size() - 1;
        TermRef acc = std::move(values[top]);
        for (size_t j = count; j-- > 0;) {
            unsigned char o = src.at(level_marks[j]);
            if (o == '{' && level == kExpression) {
                TermRef items = std::move(values[--top]);
                TermRef left = std::move(values[--top]);
                // L{I}R -> ((({ L) I) R)
                acc = apply(apply(apply(char_atom('{'), std::move(left)), std::move(items)),
                            std::move(acc));
            } else {
                TermRef left = std::move(values[--top]);
                acc = apply_operator(o, std::move(left), std::move(acc));
            }
        }
        marks.resize(marks.size() - count);
        values.resize(top);
        values.push_back(std::move(acc));
    }

    void fold_apply(size_t count) {
        size_t base = values.size() - count;
        TermRef acc = std::move(values[base]);
        for (size_t j = 1; j < count; ++j) acc = apply(std::move(acc), std::move(values[base + j]));
        values.resize(base);
        values.push_back(std::move(acc));
    }

    void wrap_leading(size_t b, size_t e) {
        TermRef x = std::move(values.back());
        for (size_t i = e; i-- > b;) x = apply(char_atom(src.at(i)), std::move(x));
        values.back() = std::move(x);
    }

    void wrap_trailing(size_t b, size_t e) {
        TermRef x = std::move(values.back());
        for (size_t i = b; i < e; ++i) x = apply(char_atom(src.at(i)), std::move(x));
        values.back() = std::move(x);
    }
};

TermRef parse_at(uint8_t level, std::string text) {
    Parser parser(std::move(text));
    return parser.run(level);
}

}  // namespace

TermRef parse_expression(std::string text) {
    return parse_at(kExpression, std::move(text));
}
TermRef parse_comma_list(std::string text) {
    return parse_at(kCommaList, std::move(text));
}
TermRef parse_level_query(std::string text) {
    return parse_at(kQuery, std::move(text));
}
TermRef parse_level_logic(std::string text) {
    return parse_at(kLogic, std::move(text));
}
TermRef parse_level_compare(std::string text) {
    return parse_at(kCompare, std::move(text));
}
TermRef parse_level_apply(std::string text) {
    return parse_at(kApply, std::move(text));
}
TermRef parse_level_sum(std::string text) {
    return parse_at(kSum, std::move(text));
}
TermRef parse_level_product(std::string text) {
    return parse_at(kProduct, std::move(text));
}
TermRef parse_level_power(std::string text) {
    return parse_at(kPower, std::move(text));
}
TermRef parse_postfix(std::string text) {
    return parse_at(kPostfix, std::move(text));
}
TermRef parse_prefix(std::string text) {
    return parse_at(kPrefix, std::move(text));
}
TermRef parse_tight(std::string text) {
    return parse_at(kTight, std::move(text));
}
TermRef parse_tight_segment(std::string text) {
    return parse_at(kTightSegment, std::move(text));
}
TermRef parse_juxtaposition(std::string text) {
    return parse_at(kJuxtaposition, std::move(text));
}
TermRef parse_token(std::string text) {
    return parse_at(kToken, std::move(text));
}
TermRef parse_primary(std::string text) {
    return parse_at(kPrimary, std::move(text));
}
TermRef atom_from_char_token(std::string text) {
    return parse_at(kCharToken, std::move(text));
}

int64_t find_first_top_level(int64_t start, std::string text, std::string chars) {
    Source src(std::move(text));
    ByteSet set = byte_set(chars.data(), chars.size());
    size_t n = src.text.size();
    size_t from = start < 0 ? 0 : size_t(start);
    // The walk starts at the beginning so that a start inside a group still skips
    // the rest of that group; only bytes outside every group are answers.
    for (size_t i = 0; i < n; i = src.next(i))
        if (i >= from && set[src.at(i)]) return int64_t(i);
    return -1;
}
