// The prelude: the built-in definitions installed before every program.
//
// The prelude text defines the one-letter combinators "A" to "Z" and one
// definition per operator character, which gives the operators their meaning
// (application, reverse application, logic, and twelve builtins). Installing
// it resets the global tables first, so a second installation in one process
// leaves the same tables as the first.
#pragma once

#include <string>

// Takes nothing; answers the prelude text: a comma, then its 51 items
// (name, backslash, body) joined by commas.
std::string prelude_text();

// Takes nothing; empties Definitions, GlobalNames, the builtin registry and
// PreludeSnapshot. InternedTerms is left alone.
void reset_globals();

// Takes nothing; resets the tables, refills the builtin registry, defines every
// prelude item under its name and copies Definitions into PreludeSnapshot.
void install_prelude();
