// Terms written as text for tests: a reader of the parenthesised notation and a structural dump.
//
// "(f a b)" reads as ((f a) b); an atom is a run of bytes other than blanks and parentheses, or
// any bytes between two quote characters, for atoms such as "()" or the empty atom. The dump
// writes every pair as "(left right)" and every atom as its text, or as a test's own atom writer
// shows it.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "term/term.h"

namespace test_support {

inline TermRef read_term_at(const std::string& s, size_t& i, char quote) {
    while (s[i] == ' ') ++i;
    if (s[i] == '(') {
        ++i;
        TermRef t = read_term_at(s, i, quote);
        while (s[i] == ' ') ++i;
        while (s[i] != ')') {
            t = term_new_pair(std::move(t), read_term_at(s, i, quote));
            while (s[i] == ' ') ++i;
        }
        ++i;
        return t;
    }
    if (s[i] == quote) {
        size_t end = s.find(quote, i + 1);
        TermRef t = termref_from_string(s.substr(i + 1, end - i - 1));
        i = end + 1;
        return t;
    }
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '(' && s[i] != ')') ++i;
    return termref_from_string(s.substr(start, i - start));
}

// Reads a term in the notation, `quote` being the byte that encloses a quoted atom.
inline TermRef read_term(const std::string& s, char quote) {
    size_t i = 0;
    return read_term_at(s, i, quote);
}

// Writes a term as nested "(left right)", each atom as atom_text(atom) answers it. Iterative, so
// deep results can be dumped too.
template <typename AtomText>
std::string dump_term(const TermRef& root, AtomText atom_text) {
    std::string out;
    std::vector<std::pair<TermRef, int>> stack{{root, 0}};
    while (!stack.empty()) {
        auto& [t, stage] = stack.back();
        if (!term_is_pair(t)) {
            out += atom_text(t);
            stack.pop_back();
        } else if (stage == 0) {
            out += '(';
            stage = 1;
            stack.push_back({term_left(t), 0});
        } else if (stage == 1) {
            out += ' ';
            stage = 2;
            stack.push_back({term_right(t), 0});
        } else {
            out += ')';
            stack.pop_back();
        }
    }
    return out;
}

// Writes a term as nested "(left right)" with atoms as their text.
inline std::string dump_term(const TermRef& root) {
    return dump_term(root, [](const TermRef& atom) { return term_atom_text(atom); });
}

}  // namespace test_support
