// Reads combinator-encoded bytes, texts, doubles and bit lists back into native values.
#include "engine/decode.h"

#include <map>
#include <vector>

#include "term/bracket_text.h"

namespace {

unsigned char first_byte(const Term* t) {
    return term_first_byte(t);
}

// A pair ((L x) y) whose L is an atom beginning with the letter.
bool is_node(const Term* t, unsigned char letter) {
    if (term_header_is_atom(t)) return false;
    const Term* left = term_left_cell(t);
    if (term_header_is_atom(left)) return false;
    return first_byte(term_left_cell(left)) == letter;
}

Term* first_child(const Term* node) {
    return term_right_cell(term_left_cell(node));
}
Term* second_child(const Term* node) {
    return term_right_cell(node);
}

// Collects the eight subtrees below a complete tree of seven nodes of the
// letter, left to right; false at the first node of another shape. The depth
// is fixed, so the recursion is three calls deep.
bool collect_eight(Term* t, unsigned char letter, int depth, Term** out, int& count) {
    if (depth == 0) {
        out[count++] = t;
        return true;
    }
    if (!is_node(t, letter)) return false;
    return collect_eight(first_child(t), letter, depth - 1, out, count) &&
           collect_eight(second_child(t), letter, depth - 1, out, count);
}

// The eight subtrees below three levels of pairs, followed by shape alone: an
// atom where a pair is needed ends the process.
void descend_eight(Term* t, int depth, Term** out, int& count) {
    if (depth == 0) {
        out[count++] = t;
        return;
    }
    VOR_ASSERT(!term_header_is_atom(t) && !term_header_is_atom(term_left_cell(t)));
    descend_eight(first_child(t), depth - 1, out, count);
    descend_eight(second_child(t), depth - 1, out, count);
}

bool leaves_begin_with(Term* const* leaves, unsigned char a, unsigned char b) {
    for (int i = 0; i < 8; ++i) {
        if (!term_header_is_atom(leaves[i])) return false;
        unsigned char c = first_byte(leaves[i]);
        if (c != a && c != b) return false;
    }
    return true;
}

bool pair_byte_tree(Term* t) {
    Term* leaves[8];
    int count = 0;
    return collect_eight(t, 'V', 3, leaves, count) && leaves_begin_with(leaves, 'H', 'K');
}

uint8_t pair_tree_byte(Term* t) {
    VOR_ASSERT(pair_byte_tree(t));
    Term* leaves[8];
    int count = 0;
    collect_eight(t, 'V', 3, leaves, count);
    unsigned byte = 0;
    for (int i = 0; i < 8; ++i)
        if (first_byte(leaves[i]) == 'K') byte |= 1u << i;
    return uint8_t(byte);
}

bool byte_tree(Term* t) {
    Term* leaves[8];
    int count = 0;
    return collect_eight(t, 'J', 3, leaves, count) && leaves_begin_with(leaves, 'H', 'I');
}

uint8_t tree_byte(Term* t) {
    Term* leaves[8];
    int count = 0;
    descend_eight(t, 3, leaves, count);
    unsigned byte = 0;
    for (int i = 0; i < 8; ++i)
        if (term_header_is_atom(leaves[i]) && first_byte(leaves[i]) == 'I') byte |= 1u << i;
    return uint8_t(byte);
}

bool atom_begins_with(const Term* t, unsigned char c) {
    return term_header_is_atom(t) && first_byte(t) == c;
}

// The byte a group of brackets stands for, or -1; only groups as short as the
// longest numeral are looked up.
int numeral_byte(const char* group, size_t length) {
    static const size_t longest = [] {
        size_t n = 0;
        for (const auto& [key, value] : bracket_char_table())
            if (key.size() > n) n = key.size();
        return n;
    }();
    if (length > longest || length < 2) return -1;
    const auto& table = bracket_char_table();
    auto it = table.find(std::string(group, length));
    if (it == table.end() || it->second.size() != 1) return -1;
    return static_cast<unsigned char>(it->second[0]);
}

}  // namespace

bool is_pair_byte_tree(TermRef t) {
    return pair_byte_tree(t.get());
}

uint8_t byte_from_pair_tree(TermRef t) {
    return pair_tree_byte(t.get());
}

bool is_double_tree(TermRef t) {
    Term* bytes[8];
    int count = 0;
    if (!collect_eight(t.get(), 'V', 3, bytes, count)) return false;
    for (Term* b : bytes)
        if (!pair_byte_tree(b)) return false;
    return true;
}

std::string bytes_from_double_tree(TermRef t) {
    Term* bytes[8];
    int count = 0;
    descend_eight(t.get(), 3, bytes, count);
    std::string out;
    for (Term* b : bytes) out.push_back(char(pair_tree_byte(b)));
    return out;
}

bool is_bit_list(TermRef t) {
    const Term* c = t.get();
    if (atom_begins_with(c, 'K')) return false;
    while (!term_header_is_atom(c)) {
        const Term* left = term_left_cell(c);
        if (term_header_is_atom(left) || first_byte(term_left_cell(left)) != 'J') return false;
        const Term* h = term_right_cell(left);
        if (!atom_begins_with(h, 'H') && !atom_begins_with(h, 'K')) return false;
        c = term_right_cell(c);
    }
    unsigned char end = first_byte(c);
    return end == 'K' || (end >= '0' && end <= '9');
}

bool is_byte_tree(TermRef t) {
    return byte_tree(t.get());
}

uint8_t byte_from_tree(TermRef t) {
    return tree_byte(t.get());
}

bool is_text_tree(TermRef t) {
    // The second child is examined before the first, so a list built by adding
    // at the end is read from its last element back.
    std::vector<Term*> todo{t.get()};
    while (!todo.empty()) {
        Term* c = todo.back();
        todo.pop_back();
        if (atom_begins_with(c, 'K')) continue;
        if (!is_node(c, 'J')) return false;
        if (byte_tree(c)) continue;
        todo.push_back(first_child(c));
        todo.push_back(second_child(c));
    }
    return true;
}

std::string text_from_tree(TermRef t) {
    std::string out;
    std::vector<Term*> todo{t.get()};
    while (!todo.empty()) {
        Term* c = todo.back();
        todo.pop_back();
        if (atom_begins_with(c, 'K')) continue;
        if (byte_tree(c)) {
            out.push_back(char(tree_byte(c)));
            continue;
        }
        VOR_ASSERT(!term_header_is_atom(c) && !term_header_is_atom(term_left_cell(c)));
        todo.push_back(second_child(c));
        todo.push_back(first_child(c));
    }
    return out;
}

TermRef join_bracket_list(TermRef t) {
    // One output buffer grows left to right: a group is opened with "[" where
    // its element begins and, once closed, replaced by its byte when it is the
    // numeral of one. No text is copied per element.
    enum Task : uint8_t { kElements, kOpen, kClose };
    std::vector<std::pair<Term*, Task>> todo{{t.get(), kElements}};
    std::vector<size_t> opened;
    std::string out = "[";
    while (!todo.empty()) {
        auto [c, task] = todo.back();
        todo.pop_back();
        if (task == kOpen) {
            opened.push_back(out.size());
            out.push_back('[');
        } else if (task == kClose) {
            out.push_back(']');
            size_t start = opened.back();
            opened.pop_back();
            int byte = numeral_byte(out.data() + start, out.size() - start);
            if (byte >= 0) {
                out.resize(start);
                out.push_back(char(byte));
            }
        } else if (atom_begins_with(c, 'K')) {
        } else if (is_node(c, 'J')) {
            todo.push_back({nullptr, kClose});
            todo.push_back({second_child(c), kElements});
            todo.push_back({nullptr, kOpen});
            todo.push_back({first_child(c), kElements});
        } else {
            return termref_from_text("Z");
        }
    }
    out.push_back(']');
    return termref_from_string(std::move(out));
}
