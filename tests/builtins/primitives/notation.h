// A short notation for values in the tables of the builtin tests, and calls through the registry.
//
// "r1.5" is a real, "p:ab" a raw value with the payload ab, "J(K,5)" the list cell ((J K) 5),
// "P([ab],[cd])" the text pair of [ab] and [cd]; any other text is the atom of that text ("5",
// "004", "[abc]", "K"). show() writes an answer back in the same notation, a real with %g.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/registry.h"
#include "numbers/real.h"
#include "term/raw.h"
#include "term/term.h"
#include "tests/support/term_text.h"

namespace notation {

// Splits "X(a,b)" at its top-level comma.
inline void split_arguments(const std::string& s, std::string* left, std::string* right) {
    int depth = 0;
    for (size_t i = 2; i + 1 < s.size(); ++i) {
        if (s[i] == '(') ++depth;
        if (s[i] == ')') --depth;
        if (s[i] == ',' && depth == 0) {
            *left = s.substr(2, i - 2);
            *right = s.substr(i + 1, s.size() - i - 2);
            return;
        }
    }
    std::abort();
}

inline TermRef value(const std::string& s) {
    if (s.size() > 1 && s[0] == 'r' && std::strchr("0123456789-.in", s[1]))
        return term_from_double(std::strtod(s.c_str() + 1, nullptr));
    if (s.rfind("p:", 0) == 0) return make_raw_atom(s.substr(2));
    if ((s.rfind("J(", 0) == 0 || s.rfind("P(", 0) == 0) && s.back() == ')') {
        std::string l, r;
        split_arguments(s, &l, &r);
        if (s[0] == 'P') return term_new_pair(value(l), value(r));
        return term_new_pair(term_new_pair(termref_from_text("J"), value(l)), value(r));
    }
    return termref_from_string(s);
}

// An atom in the notation: a real with %g, a raw value by its payload, any other atom as its text.
inline std::string show_atom(const TermRef& t) {
    std::string text = term_atom_text(t);
    if (!text.empty() && text[0] == ' ') {
        double d;
        std::memcpy(&d, text.data() + 1, sizeof d);
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "r%g", d);
        return buffer;
    }
    if (!text.empty() && text[0] == '(') return "p:" + raw_payload(t);
    return text;
}

inline std::string show(const TermRef& t) {
    return test_support::dump_term(t, show_atom);
}

inline TermRef call(const char* name, TermRef a) {
    TermRef application = term_new_pair(termref_from_text(name), std::move(a));
    return builtin_registry_init().at(name).function(std::move(application));
}

inline TermRef call(const char* name, TermRef a, TermRef b) {
    TermRef application = termref_apply2(termref_from_text(name), a, b);
    return builtin_registry_init().at(name).function(std::move(application));
}

// The answer of a two-argument builtin in the notation.
inline std::string answer(const char* name, const std::string& a, const std::string& b) {
    return show(call(name, value(a), value(b)));
}

inline std::string answer(const char* name, const std::string& x) {
    return show(call(name, value(x)));
}

// ((V (X J)) u), the shape a text takes when it is applied to "V".
inline TermRef unfolded_form(TermRef list) {
    TermRef head = term_new_pair(value("X"), value("J"));
    return termref_apply2(value("V"), head, list);
}

}  // namespace notation
