// Terms written as fully parenthesised applications, for tests.
//
// "(f a b)" reads as ((f a) b); a token is a run of bytes other than blanks and
// parentheses, or a double-quoted text for atoms such as "()" or the empty atom.
// sexpr writes every pair as "(left right)" and every atom as its bare text.
#pragma once

#include <string>

#include "term/term.h"
#include "tests/support/term_text.h"

inline TermRef sexpr_read(const std::string& s) {
    return test_support::read_term(s, '"');
}

inline std::string sexpr(const TermRef& t) {
    return test_support::dump_term(t);
}
