// Builds terms for tests from a compact notation and installs small
// definitions tables.
//
// "(f a b)" is ((f a) b); an atom is a run of bytes other than blank and
// parentheses, so "[ab]" and "\\" are atoms; 'text' in single quotes is the
// atom of that text, parentheses included.
#pragma once

#include <string>

#include "term/tables.h"
#include "term/term.h"
#include "tests/support/term_text.h"

namespace term_test {

inline TermRef read(const std::string& s) {
    return test_support::read_term(s, '\'');
}

// Defines name as a chain of `binders` lambda forms over "Z".
inline void define(const std::string& name, int binders) {
    TermRef body = termref_from_text("Z");
    for (int k = 0; k < binders; ++k)
        body = term_new_pair(term_new_pair(termref_from_text("\\"), termref_from_text("a")),
                             std::move(body));
    definitions().insert_or_assign(name, std::move(body));
}

// Empties every table, so that tests sharing a process do not see each other.
inline void clear_tables() {
    definitions().clear();
    global_names().clear();
    prelude_snapshot().clear();
    interned_terms().clear();
}

// A few prelude-like globals with their usual arities.
inline void define_small_prelude() {
    const std::pair<const char*, int> globals[] = {{"\\", 3},   {"{", 3},      {"K", 2}, {"H", 2},
                                                   {"I", 1},    {"Z", 1},      {"J", 2}, {"V", 3},
                                                   {"plus", 2}, {"eleven", 12}};
    for (auto& [name, arity] : globals) define(name, arity);
}

}  // namespace term_test
