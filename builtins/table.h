// The one table of builtins, joined from the rows that each family exports.
//
// It stands at the top of the builtins, which know every family; the entry point only
// hands it to the registry at start.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers every builtin's row, in name order, joined once from
// the families' rows. The rows live for the whole process.
BuiltinRows builtins_rows();

// Takes nothing; hands the joined rows to the registry, emptying it.
void builtins_install();
