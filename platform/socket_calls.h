// The socket calls as programs make them, with the program's numbers, widths and records.
//
// A socket is a descriptor held in a 64-bit handle; a handle outside the range of
// descriptors is refused with EBADF. Every number and record the program passes is
// translated to Linux's (socket_records.h) and every record Linux fills is translated back.
// Failures answer -1 (or null, or a name-service error code) with Linux's errno numbers,
// and a number the translation does not know is refused as Linux refuses a bad one. A null
// address that a call would read or fill is refused with EINVAL before any call is made;
// where a call gives null a meaning (no peer record wanted, no destination, no hints), it
// keeps it, and a buffer of no bytes is never touched.
#pragma once

#include <cstddef>
#include <cstdint>

// --- Creation, connection, options ---

// Takes a family, type and protocol; answers a new socket, or -1 with errno set.
int64_t platform_socket(int32_t family, int32_t type, int32_t protocol);

// Each takes a socket and an address record of `length` bytes; answers 0, or -1 with errno
// (EINVAL for no record).
int platform_bind(int64_t socket, const void* address, int32_t length);
int platform_connect(int64_t socket, const void* address, int32_t length);

// Takes a socket and a backlog; answers 0, or -1 with errno set.
int platform_listen(int64_t socket, int32_t backlog);

// Takes a listening socket, a record for the peer's address (or null) and the address of
// a 32-bit cell holding the record's room (or null); answers the accepted socket, or -1.
// The record receives at most its room of the address and the cell the address's length;
// a record without a cell is refused (EINVAL) before a connection is taken.
int64_t platform_accept(int64_t socket, void* address, void* length_cell);

// Takes a socket, a record and a 32-bit length cell as for platform_accept, both needed;
// fills them with the peer's address and answers 0, or -1 with errno set.
int platform_getpeername(int64_t socket, void* address, void* length_cell);

// Takes a socket, an option's level and name, the address of its value and the value's
// length; answers 0, or -1 with errno set (ENOPROTOOPT for an option Linux has not,
// EINVAL for a value shorter than its form or for no value).
int platform_setsockopt(int64_t socket, int32_t level, int32_t name, const void* value,
                        int32_t length);

// Takes a socket and a mode (0 receiving, 1 sending, 2 both); answers 0, or -1 with errno.
int platform_shutdown(int64_t socket, int32_t mode);

// Takes a socket; closes it and answers 0, or -1 with errno set. A descriptor that is not
// a socket is left open and answers -1 with ENOTSOCK.
int platform_closesocket(int64_t socket);

// --- Data transfer ---
//
// Each answers the count of bytes moved, or -1 with errno set: EINVAL for a negative
// length or a null buffer with a length above 0, EOPNOTSUPP for a flag Linux has not. A send to a
// peer that has gone answers -1 with EPIPE and never raises a signal.

int platform_send(int64_t socket, const void* buffer, int32_t length, int32_t flags);
int platform_sendto(int64_t socket, const void* buffer, int32_t length, int32_t flags,
                    const void* address, int32_t address_length);
int platform_recv(int64_t socket, void* buffer, int32_t length, int32_t flags);
// The sender's record and 32-bit length cell are as for platform_accept.
int platform_recvfrom(int64_t socket, void* buffer, int32_t length, int32_t flags, void* address,
                      void* length_cell);

// --- Names, addresses and byte order ---

// Takes a node name and a service name (each NUL-terminated, or null), a hints record in
// the program's shape (or null) and the address of an 8-byte cell; stores there the first
// record of a new list in the program's shape and answers 0, or answers glibc's error code:
// EAI_NONAME when neither name is given, EAI_SYSTEM with EINVAL for no cell.
int platform_getaddrinfo(const char* node, const char* service, const void* hints,
                         void* result_cell);

// Answers the name-service error code of a lookup refused before any call, which comes
// with errno EINVAL: glibc's EAI_SYSTEM.
int platform_lookup_refusal();

// Takes the first record of a list that platform_getaddrinfo made, or null; frees the list.
void platform_freeaddrinfo(void* list);

// Takes a socket address record and its length, a host name buffer and its size, a service
// name buffer and its size, and NI_ flags; fills the buffers and answers 0, or answers
// glibc's error code (EAI_SYSTEM with EINVAL for no record). A null buffer or a size of 0
// asks for no name of that kind.
int platform_getnameinfo(const void* address, int32_t length, char* host, uint32_t host_size,
                         char* service, uint32_t service_size, int32_t flags);

// 1025: the units of the message buffer, 1024 characters and the ending zero unit.
constexpr size_t kGaiMessageUnits = 1025;

// Takes a name-service error code; writes its message into the one message buffer, as
// UTF-16 units least significant byte first and ended by a zero unit, and answers the
// buffer's address, the same for every call.
const char16_t* platform_gai_strerror(int32_t code);

// Takes a buffer and its size; writes the host's name and answers 0, or -1 with errno set
// (EINVAL for a negative size or a null buffer).
int platform_gethostname(char* name, int32_t size);

// Takes a family, the address bytes, a text buffer and its size (clamped to 0..2^32 - 1);
// writes the address as text and answers the buffer, or null with errno set (EINVAL for
// no address bytes, or a null buffer of some bytes).
const char* platform_inet_ntop(int32_t family, const void* source, char* text, int64_t size);

// Takes a family, an address text and a destination; writes the address bytes and answers
// 1, 0 for a text that is no address, or -1 with errno set (EINVAL for a null text or
// destination).
int platform_inet_pton(int32_t family, const char* text, void* destination);

// Each takes a value and answers it with its bytes in the other order, network order
// putting the most significant byte first.
uint32_t platform_htonl(uint32_t value);
uint16_t platform_htons(uint16_t value);
uint32_t platform_ntohl(uint32_t value);
uint16_t platform_ntohs(uint16_t value);
