// Socket data-transfer bindings: sending and receiving bytes.
//
// The socket and every address are integers passed whole; lengths and flags take their
// low 32 bits. The bytes sent come from a text argument (an address, a raw value's payload
// or a text atom's stored text, brackets included) and always number the length given;
// the bytes received go to an address. Each answers the count moved, or -1.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// socket, buffer: text, length, flags.
TermRef builtin_send(TermRef application);
// socket, buffer: text, length, flags, destination record, its length.
TermRef builtin_sendto(TermRef application);
// socket, buffer address, length, flags.
TermRef builtin_recv(TermRef application);
// socket, buffer address, length, flags, sender's record, address of its 32-bit length cell.
TermRef builtin_recvfrom(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows socket_transfer_rows();
