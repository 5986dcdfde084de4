// Process memory access: reads and writes at integer addresses, and term addresses.
//
// Addresses are plain integers and nothing checks them: the program must name memory it may
// read or write over the whole width. Multi-byte values are read and written least significant
// byte first, at any alignment. The reads take the magnitude of the address (the sign dropped);
// the writes, `copy` and `post` take its value as an unsigned 64-bit address.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// The four writes of (refl..refo address value): the low 1, 2, 4 or 8 bytes of value at
// address; "I", or "Z" when either argument is no integer.
TermRef memory_poke_u8(TermRef application);
TermRef memory_poke_u16(TermRef application);
TermRef memory_poke_u32(TermRef application);
TermRef memory_poke_u64(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows memory_rows();
