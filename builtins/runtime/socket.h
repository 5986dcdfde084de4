// Socket bindings: creation, connection, options and descriptor sets.
//
// A socket is a 64-bit handle passed whole, except to closesocket, which takes its low 32
// bits sign-extended; address records, option values, length cells and descriptor sets are
// addresses of the program's memory, passed untouched. Every argument is an integer
// argument, tested in order; the first that fails answers "Z" and nothing is called.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// family, type, protocol: integers (low 32 bits); the new socket whole, or -1.
TermRef builtin_socket(TermRef application);
// socket, address record, record length (low 32 bits); 0 or -1.
TermRef builtin_bind(TermRef application);
TermRef builtin_connect(TermRef application);
// socket, backlog (low 32 bits); 0 or -1.
TermRef builtin_listen(TermRef application);
// socket, peer's record, address of its 32-bit length cell; the accepted socket's low 32
// bits sign-extended, or -1.
TermRef builtin_accept(TermRef application);
// socket, peer's record, address of its 32-bit length cell; 0 or -1.
TermRef builtin_getpeername(TermRef application);
// socket, level, name (low 32 bits), value address, value length (low 32 bits); 0 or -1.
TermRef builtin_setsockopt(TermRef application);
// socket, mode (low 32 bits); 0 or -1.
TermRef builtin_shutdown(TermRef application);
// socket (low 32 bits, sign-extended); 0, or -1 (ENOTSOCK for a descriptor that is not a
// socket, which stays open).
TermRef builtin_closesocket(TermRef application);
// socket, set address; adds the socket to the 520-byte set unless it is there or the set
// is full, and answers "I" (with EINVAL, touching nothing, for the set 0).
TermRef builtin_fd_set(TermRef application);
// The constants: 48, the size of an address information record; "0", the unspecified
// family; 1, the passive lookup flag and, through the same function, the stream type.
TermRef builtin_addrinfo(TermRef application);
TermRef builtin_af_unspec(TermRef application);
TermRef builtin_ai_passive(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows socket_rows();
