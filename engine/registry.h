// The builtin registry: every builtin's name, arity and implementation.
//
// One ordered map, created on first use and kept for the life of the process,
// holds the builtins by name. The engine owns only the mechanism: the rows come
// from the builtin families, joined by the entry point, which hands them over
// once at start with builtin_registry_set_rows. Until then the registry is
// empty, which is what the engine's own tests run with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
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

// The rows of one family or of the whole table; they live for the process.
using BuiltinRows = std::span<const BuiltinRow>;

// Takes the rows every later fill reads (they must live for the whole process)
// and empties the registry, so that the next builtin_registry_init fills it
// from them.
void builtin_registry_set_rows(BuiltinRows rows);

// Takes nothing; answers the rows set last (none before the first call of
// builtin_registry_set_rows).
BuiltinRows builtin_registry_rows();

// Takes nothing; answers the registry, first inserting every row set by
// builtin_registry_set_rows when the map is empty. Emptying the map (erasing
// every entry) makes the next call fill it again.
BuiltinRegistry& builtin_registry_init();

// Takes nothing; answers the registry as it stands, without filling it.
BuiltinRegistry& builtin_registry_table();
