// Character-class bindings: tests and conversions of character codes.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows ctype_rows();
