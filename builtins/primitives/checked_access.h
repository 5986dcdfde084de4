// Checked fixed-width access to the bytes of texts and raw values.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows checked_access_rows();
