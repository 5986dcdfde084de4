// Name and address bindings: resolution, address texts and byte order.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows netdb_rows();
