// Run-time program loading: checking, defining and evaluating program text.
//
// (load x) and (road x) take program text, a main expression followed by comma-separated
// definitions as in a program file: the payload of a raw value, the inner text of a text,
// or the NUL-terminated text at the address an integer gives. They run the definer's and
// the checker's stages over it (no layout table, backquotes or brace rewrites), refuse to
// define a global that exists ("roads"), add the new definitions to Definitions and
// GlobalNames, and answer the value of the new main expression, evaluated by a nested run
// of the step loop. On a failure load answers "Z"; road answers the ReportTerm of the
// failure, which ends the calling evaluation. A nested evaluation that ends with a raised
// error or a cycle ends the calling one with it. When the machine stack has too little
// room left for one more nested evaluation, both answer "Z".
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// Takes the application (load x); answers the value of x's main expression, or "Z".
TermRef builtin_load(TermRef application);
// Takes the application (road x); answers the value of x's main expression, or the
// ReportTerm of the stage that refused x.
TermRef builtin_road(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows loaders_rows();
