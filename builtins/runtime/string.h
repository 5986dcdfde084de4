// String bindings: NUL-terminated texts measured, compared, copied, searched and converted.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows string_rows();
