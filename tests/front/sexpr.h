// Terms written as fully parenthesised applications, for tests.
//
// "(f a b)" reads as ((f a) b); a token is a run of bytes other than blanks and
// parentheses, or a double-quoted text for atoms such as "()" or the empty atom.
// sexpr writes every pair as "(left right)" and every atom as its bare text.
#pragma once

#include <cstddef>
#include <string>

#include "term/term.h"

namespace sexpr_detail {

inline TermRef read(const std::string& s, size_t& i) {
    while (s[i] == ' ') ++i;
    if (s[i] == '(') {
        ++i;
        TermRef acc = read(s, i);
        while (true) {
            while (s[i] == ' ') ++i;
            if (s[i] == ')') break;
            acc = term_new_pair(acc, read(s, i));
        }
        ++i;
        return acc;
    }
    std::string token;
    if (s[i] == '"') {
        for (++i; s[i] != '"'; ++i) token += s[i];
        ++i;
    } else {
        while (i < s.size() && s[i] != ' ' && s[i] != '(' && s[i] != ')') token += s[i++];
    }
    return termref_from_string(token);
}

}  // namespace sexpr_detail

inline TermRef sexpr_read(const std::string& s) {
    size_t i = 0;
    return sexpr_detail::read(s, i);
}

inline std::string sexpr(const TermRef& t) {
    if (!term_is_pair(t)) return term_atom_text(t);
    return "(" + sexpr(term_left(t)) + " " + sexpr(term_right(t)) + ")";
}
