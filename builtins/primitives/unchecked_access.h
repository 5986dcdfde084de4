// Unchecked fixed-width access inside text and raw atoms, in place.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows unchecked_access_rows();
