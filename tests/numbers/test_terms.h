// Small term builders shared by the number tests.
#pragma once

#include <string>

#include "term/term.h"
#include "tests/support/term_text.h"

inline TermRef atom(const std::string& text) {
    return termref_from_string(text);
}

// The bit-list cell ((J b) rest).
inline TermRef cell(const char* bit, TermRef rest) {
    return term_new_pair(term_new_pair(atom("J"), atom(bit)), std::move(rest));
}

// The canonical bit list of an integer value: the data bits of its code 4m + 2s + 1, the
// highest set bit of the code being the terminating "K".
inline TermRef int_list(__int128 v) {
    unsigned __int128 m = v < 0 ? -(unsigned __int128)v : (unsigned __int128)v;
    std::string bits = "K";  // integer kind
    bits += v >= 0 ? "K" : "H";
    for (; m; m >>= 1) bits += (m & 1) ? "K" : "H";
    bits.erase(bits.rfind('K'));
    TermRef list = atom("K");
    for (size_t i = bits.size(); i-- > 0;) list = cell(bits[i] == 'K' ? "K" : "H", std::move(list));
    return list;
}

inline std::string int128_text(__int128 v) {
    if (v == 0) return "0";
    unsigned __int128 m = v < 0 ? -(unsigned __int128)v : (unsigned __int128)v;
    std::string s;
    for (; m; m /= 10) s.insert(s.begin(), char('0' + int(m % 10)));
    return v < 0 ? "0" + s : s;
}

// A byte string from a list of byte values.
inline std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(char(v));
    return s;
}

// The text of an atom, or a marker for a pair.
inline std::string text_of(const TermRef& t) {
    return term_is_pair(t) ? "<pair>" : term_atom_text(t);
}

// A term written back as a parenthesised tree, for comparing shapes.
inline std::string show(const TermRef& t) {
    return test_support::dump_term(t);
}
