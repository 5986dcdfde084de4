// Name and address bindings: resolution, address texts and byte order.
//
// Every argument is an integer argument, tested in order; the first that fails answers
// "Z" and nothing is called. Names, services and address texts are NUL-terminated texts
// in the program's memory, passed by address.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// node, service, hints record, address of the 8-byte result cell (each 0 for none but the
// cell); 0 with the first record of a new list in the cell, or an error code.
TermRef builtin_getaddrinfo(TermRef application);
// first record of a list getaddrinfo made; frees the list and answers "I".
TermRef builtin_freeaddrinfo(TermRef application);
// address record, its length, host buffer, its size, service buffer, its size, flags
// (the lengths and flags low 32 bits); 0 or an error code.
TermRef builtin_getnameinfo(TermRef application);
// error code (low 32 bits); the address of the one message buffer, which now holds the
// code's message in UTF-16.
TermRef builtin_gai_strerror(TermRef application);
// buffer, its size (low 32 bits); 0 or -1.
TermRef builtin_gethostname(TermRef application);
// family (low 32 bits), address bytes, text buffer, its size (whole); the buffer, or 0.
TermRef builtin_inet_ntop(TermRef application);
// family (low 32 bits), address text, destination; 1, 0 for no address, or -1.
TermRef builtin_inet_pton(TermRef application);
// The byte order conversions of the low 32 bits (htonl, ntohl) or 16 bits (htons, ntohs),
// each answering a non-negative integer.
TermRef builtin_htonl(TermRef application);
TermRef builtin_htons(TermRef application);
TermRef builtin_ntohl(TermRef application);
TermRef builtin_ntohs(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows netdb_rows();
