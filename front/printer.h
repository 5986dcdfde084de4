// Writing a term back as program text.
//
// Applications are written by juxtaposition: glued where the parser breaks the tokens
// apart again, and separated by a blank inside parentheses where it would not.
// Left-nested applications share one pair of parentheses, ((g x) y) giving "(g x y)".
// Operator atoms are written as their bare characters, so an application of one does not
// read back as the same term.
#pragma once

#include <string>

#include "term/term.h"

// Takes a term and answers its program text. Terms of any depth are written without
// recursion; no term is changed.
std::string term_to_source_text(TermRef term);
