// The checker's term rewrites: backquote quoting, destructuring braces, long bound names.
//
// Forms, writing (x y) for the application of x to y: a lambda form ((\ x) body) binds x
// in body; a brace form ((({ y) z) w) binds the pattern y to the value z in w; a
// backquote form (q x) applies the one-byte backquote atom to x. Each rewrite consumes
// its term and answers the rewritten one, sharing every part it leaves unchanged, and
// walks terms of any depth without recursion. None reports an error.
#pragma once

#include <string>

#include "term/term.h"

// Takes a term; answers it with every backquote form (q x) replaced by ((V t) x'), where t
// is the bracket text of x as written and x' is x with its own backquote forms expanded.
TermRef expand_backquotes(TermRef term);
// Takes a term; answers it with every brace form whose pattern is a pair (a b) of two
// valid names rewritten, bottom up, into the binding of b to the value, of a to its first
// component (b K) and of b to its second component (b H).
TermRef rewrite_brace_forms(TermRef term);
// Takes a term, a name and a letter 'a' to 'z'; answers the term with every lambda or
// brace binder of that name and every atom equal to it, bound or free, made the letter.
// Binders are compared by their atom texts, so "[+]" matches the name "+"; a binder of
// another name comes out as its atom text. A name that is no atom name, or a binder that
// binds no name, is left as it stands.
TermRef term_rename_variable(TermRef term, std::string name, char letter);
