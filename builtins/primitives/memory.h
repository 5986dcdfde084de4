// Process memory access: reads and writes at integer addresses, and term addresses.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows memory_rows();
