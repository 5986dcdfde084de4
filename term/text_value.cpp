// Text values: their parts, one-atom form, order, length and canonical shape.
#include "term/text_value.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "term/analysis.h"
#include "term/bracket_text.h"

namespace {

std::string cell_text(const Term* t) {
    return std::string(term_text_cell(t), term_cell_text_length(t));
}

// Length of the longest key of the character table: no group longer than
// this can stand for a byte.
size_t longest_numeral() {
    static const size_t longest = [] {
        size_t n = 0;
        for (const auto& entry : bracket_char_table()) n = std::max(n, entry.first.size());
        return n;
    }();
    return longest;
}

// Replaces the group written from mark to the end of out by its byte when it
// is the numeral of one.
void shrink_numeral(std::string& out, size_t mark) {
    if (out.size() - mark > longest_numeral()) return;
    const BracketCharTable& table = bracket_char_table();
    auto it = table.find(out.substr(mark));
    if (it == table.end()) return;
    out.resize(mark);
    out += it->second;
}

// The one-atom text of a text value, written without recursion: a pair
// writes its init's text, reopens it, writes its last as a group and closes
// it again.
std::string flat_text(Term* root) {
    std::string out;
    struct Frame {
        Term* cell;
        int stage;
        size_t mark;
    };
    std::vector<Frame> stack{{root, 0, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (term_header_is_atom(f.cell)) {
            out.append(term_text_cell(f.cell), term_cell_text_length(f.cell));
            stack.pop_back();
        } else if (f.stage == 0) {
            f.stage = 1;
            Term* init = term_left_cell(f.cell);
            stack.push_back({init, 0, 0});
        } else if (f.stage == 1) {
            out.pop_back();
            f.stage = 2;
            f.mark = out.size();
            Term* last = term_right_cell(f.cell);
            stack.push_back({last, 0, 0});
        } else {
            shrink_numeral(out, f.mark);
            out += ']';
            stack.pop_back();
        }
    }
    return out;
}

std::string one_atom_text(const TermRef& t) {
    return term_is_pair(t) ? flat_text(t.get()) : cell_text(t.get());
}

// Partner of every "[" and "]" of a bracket text; other bytes map to
// themselves.
std::vector<size_t> square_matches(const std::string& text) {
    std::vector<size_t> match(text.size());
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        match[i] = i;
        if (text[i] == '[') {
            open.push_back(i);
        } else if (text[i] == ']' && !open.empty()) {
            match[i] = open.back();
            match[open.back()] = i;
            open.pop_back();
        }
    }
    return match;
}

}  // namespace

TermRef term_from_bracket_text(std::string s) {
    return termref_from_string("[" + s + "]");
}

bool is_empty_bracket_text(TermRef t) {
    assert_bracket_text(t);
    return !term_is_pair(t) && term_cell_text_length(t.get()) == 2 &&
           term_text_cell(t.get())[1] == ']';
}

TermRef bracket_text_init(TermRef t) {
    assert_bracket_text(t);
    if (term_is_pair(t)) return term_left(t);
    return termref_from_string(bracket_drop_last(cell_text(t.get())));
}

TermRef bracket_text_last(TermRef t) {
    assert_bracket_text(t);
    if (term_is_pair(t)) return term_right(t);
    return termref_from_string(bracket_last_element(cell_text(t.get())));
}

TermRef bracket_flatten(TermRef t) {
    assert_bracket_text(t);
    if (!term_is_pair(t)) return t;
    return termref_from_string(flat_text(t.get()));
}

std::string bracket_inner_text(TermRef t) {
    assert_bracket_text(t);
    std::string text = one_atom_text(t);
    return text.substr(1, text.size() - 2);
}

bool bracket_text_less(TermRef a, TermRef b) {
    std::string inner_a = bracket_inner_text(std::move(a));
    return inner_a < bracket_inner_text(std::move(b));
}

uint64_t term_text_length(TermRef t) {
    assert_bracket_text(t);
    // The analysis caches lengths of 2 or more; a 0 means the length did not
    // fit and is summed from the children.
    uint64_t length = 0;
    std::vector<Term*> stack{t.get()};
    while (!stack.empty()) {
        Term* c = stack.back();
        stack.pop_back();
        uint32_t cache = term_cache(c);
        if (cache >= 2) {
            length += cache;
        } else if (term_header_is_atom(c)) {
            length += term_cell_text_length(c);
        } else {
            stack.push_back(term_right_cell(c));
            stack.push_back(term_left_cell(c));
        }
    }
    return length;
}

TermRef bracket_text_regroup(TermRef t) {
    assert_bracket_text(t);
    if (is_empty_bracket_text(t)) return termref_from_text("[]");
    const std::string text = one_atom_text(t);
    const std::vector<size_t> match = square_matches(text);
    const BracketCharTable& table = bracket_char_table();

    // A group [open, close] becomes one atom of its elements up to its last
    // byte or byte numeral, then each later group is appended as a pair.
    struct Frame {
        size_t next, close;
        TermRef shape;
    };
    auto start_group = [&](size_t open, size_t close) {
        size_t simple_end = open + 1;
        for (size_t i = open + 1; i < close;) {
            size_t end = (text[i] == '[' && match[i] > i) ? match[i] + 1 : i + 1;
            bool stands_for_byte = end - i == 1 || (end - i <= longest_numeral() &&
                                                    table.count(text.substr(i, end - i)) != 0);
            i = end;
            if (stands_for_byte) simple_end = end;
        }
        std::string head = text.substr(open, simple_end - open) + "]";
        return Frame{simple_end, close, termref_from_string(std::move(head))};
    };

    std::vector<Frame> stack;
    stack.push_back(start_group(0, text.size() - 1));
    // An atom that stays one atom is its own canonical shape.
    if (stack.back().next == stack.back().close && !term_is_pair(t)) return t;
    while (true) {
        Frame& top = stack.back();
        if (top.next < top.close) {
            size_t open = top.next;
            top.next = match[open] + 1;
            stack.push_back(start_group(open, match[open]));
            continue;
        }
        TermRef done = std::move(top.shape);
        stack.pop_back();
        if (stack.empty()) return done;
        stack.back().shape = term_new_pair(std::move(stack.back().shape), std::move(done));
    }
}
