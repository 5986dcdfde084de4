// The one table of builtins, joined from the rows that each family exports.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers every builtin's row, in name order, joined once from
// the families' rows. The rows live for the whole process.
BuiltinRows vor_builtin_rows();

// Takes nothing; hands the joined rows to the registry, emptying it.
void vor_install_builtins();
