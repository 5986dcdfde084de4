// Element replacement: one byte or bit of a value, in place when nothing else holds it.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows replace_rows();
