// Process bindings: exit, commands, environment, assertions, random numbers and errno.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows process_rows();
