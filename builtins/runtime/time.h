// Time bindings: the calendar time, its broken-down form and its texts.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows time_rows();
