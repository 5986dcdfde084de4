// Directory-listing bindings: opening, reading and closing directory streams.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows directory_rows();
