// Memory-block bindings: heap blocks, byte operations and number texts.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows blocks_rows();
