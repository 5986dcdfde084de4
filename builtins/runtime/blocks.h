// Memory-block bindings: heap blocks, byte operations and number texts.
//
// Blocks and regions are plain integers, the addresses the heap gives and the
// program passes back; nothing records them. Each builtin takes its
// application (owned) and answers the runtime's result in its form. A region
// of no bytes is never touched. A null address that would be read or written
// answers the runtime's failure value with EINVAL instead of faulting, and a
// size beyond any machine's memory answers no block with ENOMEM.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// number text: text; the real, or the 32-bit integer saturated with ERANGE.
TermRef builtin_atof(TermRef application);
TermRef builtin_atoi(TermRef application);
TermRef builtin_atol(TermRef application);
// address, count: integers; zeroes count bytes and answers the unit, or "Z"
// for a count below 0.
TermRef builtin_bzero(TermRef application);
// count, element size: integers; the new zeroed block or 0.
TermRef builtin_calloc(TermRef application);
// block: integer; frees it (0 is no block) and answers the unit.
TermRef builtin_free(TermRef application);
// size: integer; the new block or 0.
TermRef builtin_malloc(TermRef application);
// address, byte value (low 32 bits), count: integers; the first byte equal to
// the value's low byte, or 0.
TermRef builtin_memchr(TermRef application);
// first, second, count: integers; the comparison value, sign-extended.
TermRef builtin_memcmp(TermRef application);
// destination, source, count: integers; the destination.
TermRef builtin_memcpy(TermRef application);
TermRef builtin_memmove(TermRef application);
// address, byte value (low 32 bits), count: integers; the address.
TermRef builtin_memset(TermRef application);
// block, size: integers; the block's new address, or 0 (the block stays).
TermRef builtin_realloc(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows blocks_rows();
