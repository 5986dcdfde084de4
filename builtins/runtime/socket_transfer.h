// Socket data-transfer bindings: sending and receiving bytes.
#pragma once

#include "engine/registry.h"

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows socket_transfer_rows();
