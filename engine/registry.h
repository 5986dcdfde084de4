// The builtin registry: every builtin's name, arity and implementation.
//
// One ordered map, created on first use and kept for the life of the process,
// holds the 253 builtins by name. It is filled from the one table of rows in
// builtin_table.cpp; a builtin whose implementation is not written yet points
// at builtin_unbuilt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "term/term.h"

// A builtin takes the whole saturated application, owning it, and answers the
// result term, which the caller owns. For arity 0 the application is the bare
// name atom.
using BuiltinFunction = TermRef (*)(TermRef application);

struct Builtin {
    uint8_t arity;
    BuiltinFunction function;
};

using BuiltinRegistry = std::map<std::string, Builtin>;

// One row of the builtin table: registered name, number of arguments (0 to 7)
// and implementation.
struct BuiltinRow {
    const char* name;
    uint8_t arity;
    BuiltinFunction function;
};

// Takes nothing; answers the registry, first inserting every row of the builtin
// table when the map is empty. Emptying the map (erasing every entry) makes the
// next call fill it again.
BuiltinRegistry& builtin_registry_init();

// Takes nothing; answers the first row of the builtin table (253 rows, one per
// name). The rows live for the whole process.
const BuiltinRow* builtin_table();

// Takes nothing; answers the number of rows of the builtin table.
size_t builtin_table_size();

// Stands in for a builtin that is not implemented yet: takes the application
// and ends the process with an assertion line.
TermRef builtin_unbuilt(TermRef application);
