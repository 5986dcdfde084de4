// The socket numbers and records programs use, and their translation to Linux's.
//
// Programs are written for a socket library whose numbers differ from Linux's: its address
// families (the IPv6 family is 23), its option level for sockets (0xffff) and option names,
// its AI_, NI_ and MSG_ flag bits, a 48-byte address information record, receive and send
// timeouts given as 4-byte counts of milliseconds and a linger record of two 16-bit fields.
// The socket address records themselves have Linux's layout, except that their first two
// bytes hold the program's family number. These tables and copies turn the program's
// numbers and records into Linux's on the way in and back on the way out, so that glibc
// never sees a foreign number and never writes into a record sized for another shape.
#pragma once

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstddef>
#include <cstdint>

// The program's numbers for the families that Linux also has.
constexpr int32_t kProgramAfUnspec = 0;
constexpr int32_t kProgramAfUnix = 1;
constexpr int32_t kProgramAfInet = 2;
constexpr int32_t kProgramAfInet6 = 23;

// 0xffff: the program's option level of the socket itself.
constexpr int32_t kProgramSolSocket = 0xffff;

// Takes a program's family number; answers Linux's, or -1 for a family Linux has not.
int platform_family_to_linux(int32_t family);
// Takes a Linux family; answers the program's number for it, or the number unchanged when
// the program has no name for that family.
int32_t platform_family_from_linux(int family);

// Each takes a program's flag bits and answers true with Linux's bits in `linux_flags`, or
// false when a bit is set that has no Linux counterpart.
bool platform_msg_flags_to_linux(int32_t flags, int* linux_flags);
bool platform_ai_flags_to_linux(int32_t flags, int* linux_flags);
bool platform_ni_flags_to_linux(int32_t flags, int* linux_flags);
// Takes Linux's AI_ bits; answers the program's, dropping bits it has no name for.
int32_t platform_ai_flags_from_linux(int flags);

// How an option's value is given.
enum class OptionValue {
    kSame,          // the same bytes on both sides (an int, a flag)
    kMilliseconds,  // a 4-byte count of milliseconds, which Linux takes as a timeval
    kLinger,        // two 16-bit fields (on, seconds), which Linux takes as two ints
    kDontLinger,    // a 4-byte flag that turns lingering off, Linux's linger with on = 0
};

// A socket option as Linux names it, with the form of the program's value.
struct LinuxOption {
    int level;
    int name;
    OptionValue value;
};

// Takes a program's option level and name; answers true with Linux's option, or false
// for an option Linux does not have.
bool platform_option_to_linux(int32_t level, int32_t name, LinuxOption* option);

// A socket address record in Linux's form, with its length.
struct LinuxAddress {
    sockaddr_storage storage;
    socklen_t length;
};

// Takes a program's socket address record of `length` bytes and copies it into `address`,
// the family translated (a family Linux has not becomes one that every call refuses).
// Answers false with EINVAL for a length below 0 or above the size of sockaddr_storage.
bool platform_address_in(const void* record, int32_t length, LinuxAddress* address);

// Takes an address that Linux filled and the program's record of `room` bytes; writes at
// most `room` bytes of it there, the family in the program's number.
void platform_address_out(const LinuxAddress& address, void* record, int32_t room);

// The program's address information record: 48 bytes, the fields at fixed offsets.
struct ProgramAddrinfo {
    int32_t ai_flags;
    int32_t ai_family;
    int32_t ai_socktype;
    int32_t ai_protocol;
    uint64_t ai_addrlen;
    char* ai_canonname;
    void* ai_addr;
    ProgramAddrinfo* ai_next;
};
static_assert(sizeof(ProgramAddrinfo) == 48);
static_assert(offsetof(ProgramAddrinfo, ai_addrlen) == 16);
static_assert(offsetof(ProgramAddrinfo, ai_canonname) == 24);
static_assert(offsetof(ProgramAddrinfo, ai_addr) == 32);
static_assert(offsetof(ProgramAddrinfo, ai_next) == 40);

// Takes a list that glibc's getaddrinfo made; answers one new block that holds the list in
// the program's records, followed by their socket addresses and names, or null when the
// block cannot be allocated. glibc's list stays with the caller; platform_addrinfo_free
// frees the block.
ProgramAddrinfo* platform_addrinfo_block(const addrinfo* list);
// Takes a block made by platform_addrinfo_block, or null; frees it.
void platform_addrinfo_free(ProgramAddrinfo* block);

// Takes a count of milliseconds; answers the timeval of that duration.
timeval platform_timeval_of_milliseconds(uint32_t milliseconds);
