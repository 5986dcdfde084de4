// Builds and shows small terms for the engine's tests.
#pragma once

#include <string>
#include <vector>

#include "term/term.h"

// Reads a term written with parentheses, an application list (f a b) standing
// for ((f a) b); atoms are runs of bytes other than blanks and parentheses.
inline TermRef sx(const std::string& text) {
    std::vector<std::vector<TermRef>> open;
    std::vector<TermRef> top;
    auto add = [&](TermRef t) {
        if (open.empty())
            top.push_back(std::move(t));
        else
            open.back().push_back(std::move(t));
    };
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ') {
            ++i;
        } else if (c == '(') {
            open.emplace_back();
            ++i;
        } else if (c == ')') {
            std::vector<TermRef> items = std::move(open.back());
            open.pop_back();
            TermRef t = items[0];
            for (size_t j = 1; j < items.size(); ++j) t = term_new_pair(t, items[j]);
            add(std::move(t));
            ++i;
        } else {
            size_t j = i;
            while (j < text.size() && text[j] != ' ' && text[j] != '(' && text[j] != ')') ++j;
            add(termref_from_string(text.substr(i, j - i)));
            i = j;
        }
    }
    TermRef t = top[0];
    for (size_t j = 1; j < top.size(); ++j) t = term_new_pair(t, top[j]);
    return t;
}

// Writes a term as sx reads it; atoms that are not printable are written as
// their length in angle brackets.
inline std::string show(const TermRef& t) {
    if (!term_is_pair(t)) {
        std::string s = term_atom_text(t);
        for (char c : s)
            if (static_cast<unsigned char>(c) < 32 || c == ' ')
                return "<" + std::to_string(s.size()) + ">";
        return s;
    }
    std::vector<TermRef> args;
    TermRef head = t;
    while (term_is_pair(head)) {
        args.push_back(term_right(head));
        head = term_left(head);
    }
    std::string out = "(" + show(head);
    for (size_t i = args.size(); i-- > 0;) out += " " + show(args[i]);
    return out + ")";
}

// A complete tree of three levels of ((node a) b) over the eight leaves,
// leaf 0 leftmost.
inline TermRef tree_of_eight(const std::string& node, const std::vector<TermRef>& leaves) {
    std::vector<TermRef> level = leaves;
    while (level.size() > 1) {
        std::vector<TermRef> up;
        for (size_t i = 0; i < level.size(); i += 2)
            up.push_back(term_apply2(termref_from_string(node), level[i], level[i + 1]));
        level = up;
    }
    return level[0];
}

// Eight leaves from a text of eight letters ("KHHHHHHH"), each its own atom.
inline std::vector<TermRef> leaves_of(const std::string& letters) {
    std::vector<TermRef> leaves;
    for (char c : letters) leaves.push_back(termref_from_string(std::string(1, c)));
    return leaves;
}
