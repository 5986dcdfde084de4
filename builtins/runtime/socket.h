// Socket bindings: creation, connection, options and descriptor sets.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows socket_rows();
