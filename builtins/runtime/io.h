// Bindings of the runtime library's descriptor reads and writes.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// descriptor: integer (low 32 bits), buffer: integer, count: integer (low 32
// bits); the byte count read, 0 at end of file, -1 on error (EINVAL for the
// buffer 0 with a count above 0).
TermRef builtin_read(TermRef application);
// descriptor: integer (low 32 bits), buffer: text, count: integer (low 32
// bits); the byte count written, -1 on error (EPIPE for a closed pipe, EINVAL
// for the buffer 0 with a count above 0).
TermRef builtin_write(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows io_rows();
