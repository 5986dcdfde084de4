// Finding a binder that binds something other than a valid name.
//
// A lambda form ((\ x) body) binds x in body; a brace form ((({ y) z) w) binds y in w. A
// binder is bad (a "funky key") when the whole text of what it binds fails
// is_valid_name; a pair in that place has the empty text, so an unrewritten
// destructuring pattern is always bad.
#pragma once

#include "term/term.h"

// Takes a term; answers its first bad binder, the whole binder form (always a pair),
// searching depth first, left before right, a binder before its parts; answers a new atom
// with the empty text when there is none. Deep terms cost no machine stack.
TermRef find_bad_binder(TermRef term);
