// Run-time program loading: checking, defining and evaluating program text.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows loaders_rows();
