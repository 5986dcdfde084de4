// The socket numbers and records programs use, and their translation to Linux's.
#include "platform/socket_records.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// One number in the program's numbering beside Linux's.
struct NumberPair {
    int32_t program;
    int native;
};

// The families both sides have; the others are refused on the way in.
constexpr NumberPair kFamilies[] = {
    {kProgramAfUnspec, AF_UNSPEC},
    {kProgramAfUnix, AF_UNIX},
    {kProgramAfInet, AF_INET},
    {kProgramAfInet6, AF_INET6},
};

// The program's MSG_ bits: out-of-band, peek, bypass routing, wait for the whole count.
constexpr NumberPair kMsgFlags[] = {
    {0x1, MSG_OOB},
    {0x2, MSG_PEEK},
    {0x4, MSG_DONTROUTE},
    {0x8, MSG_WAITALL},
};

// The program's AI_ bits that Linux has.
constexpr NumberPair kAiFlags[] = {
    {0x1, AI_PASSIVE}, {0x2, AI_CANONNAME},    {0x4, AI_NUMERICHOST}, {0x8, AI_NUMERICSERV},
    {0x100, AI_ALL},   {0x400, AI_ADDRCONFIG}, {0x800, AI_V4MAPPED},
};

// The program's NI_ bits.
constexpr NumberPair kNiFlags[] = {
    {0x1, NI_NOFQDN},      {0x2, NI_NUMERICHOST}, {0x4, NI_NAMEREQD},
    {0x8, NI_NUMERICSERV}, {0x10, NI_DGRAM},
};

// One option in the program's numbering beside Linux's.
struct OptionRow {
    // Level and name form the key together, since a name alone is ambiguous: 4 is SO_REUSEADDR at
    // the socket level but IP_TTL at the IP level.
    int32_t level;
    int32_t name;
    LinuxOption native;
};

// The program's levels for TCP, IP and IPv6 are the protocol numbers, as on Linux.
constexpr int32_t kProgramIpprotoIp = 0;
constexpr int32_t kProgramIpprotoTcp = 6;
constexpr int32_t kProgramIpprotoIpv6 = 41;

// The search takes the first row that matches, so a level and name pair must stand here once. Two
// rows lead to SO_LINGER and differ only in the form of the value, so the native name alone does
// not tell how to read what the program passed.
constexpr OptionRow kOptions[] = {
    {kProgramSolSocket, 0x0001, {SOL_SOCKET, SO_DEBUG, OptionValue::kSame}},
    {kProgramSolSocket, 0x0002, {SOL_SOCKET, SO_ACCEPTCONN, OptionValue::kSame}},
    {kProgramSolSocket, 0x0004, {SOL_SOCKET, SO_REUSEADDR, OptionValue::kSame}},
    {kProgramSolSocket, 0x0008, {SOL_SOCKET, SO_KEEPALIVE, OptionValue::kSame}},
    {kProgramSolSocket, 0x0010, {SOL_SOCKET, SO_DONTROUTE, OptionValue::kSame}},
    {kProgramSolSocket, 0x0020, {SOL_SOCKET, SO_BROADCAST, OptionValue::kSame}},
    {kProgramSolSocket, 0x0080, {SOL_SOCKET, SO_LINGER, OptionValue::kLinger}},
    {kProgramSolSocket, 0x0100, {SOL_SOCKET, SO_OOBINLINE, OptionValue::kSame}},
    // 0xff7f: the complement of the linger option's number, as the program numbers it.
    {kProgramSolSocket, 0xff7f, {SOL_SOCKET, SO_LINGER, OptionValue::kDontLinger}},
    {kProgramSolSocket, 0x1001, {SOL_SOCKET, SO_SNDBUF, OptionValue::kSame}},
    {kProgramSolSocket, 0x1002, {SOL_SOCKET, SO_RCVBUF, OptionValue::kSame}},
    {kProgramSolSocket, 0x1003, {SOL_SOCKET, SO_SNDLOWAT, OptionValue::kSame}},
    {kProgramSolSocket, 0x1004, {SOL_SOCKET, SO_RCVLOWAT, OptionValue::kSame}},
    {kProgramSolSocket, 0x1005, {SOL_SOCKET, SO_SNDTIMEO, OptionValue::kMilliseconds}},
    {kProgramSolSocket, 0x1006, {SOL_SOCKET, SO_RCVTIMEO, OptionValue::kMilliseconds}},
    {kProgramSolSocket, 0x1007, {SOL_SOCKET, SO_ERROR, OptionValue::kSame}},
    {kProgramSolSocket, 0x1008, {SOL_SOCKET, SO_TYPE, OptionValue::kSame}},
    {kProgramIpprotoTcp, 1, {IPPROTO_TCP, TCP_NODELAY, OptionValue::kSame}},
    {kProgramIpprotoIp, 3, {IPPROTO_IP, IP_TOS, OptionValue::kSame}},
    {kProgramIpprotoIp, 4, {IPPROTO_IP, IP_TTL, OptionValue::kSame}},
    {kProgramIpprotoIpv6, 27, {IPPROTO_IPV6, IPV6_V6ONLY, OptionValue::kSame}},
};

// Each known bit is moved to `out` and struck from `left`; whatever remains has no row and makes
// the answer false. With kMsgFlags, 0x12 yields MSG_PEEK for 0x2 but leaves 0x10, so it is
// refused. `linux_flags` is written even then, holding the bits that were known, so the answer
// must be checked before it is used.
template <size_t N>
bool bits_to_linux(const NumberPair (&table)[N], int32_t flags, int* linux_flags) {
    uint32_t left = uint32_t(flags);
    int out = 0;
    for (const NumberPair& row : table) {
        if (left & uint32_t(row.program)) {
            out |= row.native;
            left &= ~uint32_t(row.program);
        }
    }
    *linux_flags = out;
    return left == 0;
}

// The first two bytes of every socket address record hold its family.
uint16_t read_family(const void* record) {
    // Copying the bytes instead of casting the pointer keeps this valid for a record at an odd
    // address or of another type.
    uint16_t family;
    std::memcpy(&family, record, sizeof family);
    return family;
}

void write_family(void* record, uint16_t family) {
    std::memcpy(record, &family, sizeof family);
}

// Rounds up to a multiple of 8: 16 stays 16, and 28 becomes (28 + 7) & ~7 = 32.
size_t round_up8(size_t n) {
    return (n + 7) & ~size_t(7);
}

}  // namespace

int platform_family_to_linux(int32_t family) {
    for (const NumberPair& row : kFamilies)
        if (row.program == family) return row.native;
    // Zero is a real answer, AF_UNSPEC, so callers must test for a negative number and not for
    // zero.
    return -1;
}

int32_t platform_family_from_linux(int family) {
    for (const NumberPair& row : kFamilies)
        if (row.native == family) return row.program;
    return family;
}

bool platform_msg_flags_to_linux(int32_t flags, int* linux_flags) {
    return bits_to_linux(kMsgFlags, flags, linux_flags);
}

bool platform_ai_flags_to_linux(int32_t flags, int* linux_flags) {
    return bits_to_linux(kAiFlags, flags, linux_flags);
}

bool platform_ni_flags_to_linux(int32_t flags, int* linux_flags) {
    return bits_to_linux(kNiFlags, flags, linux_flags);
}

int32_t platform_ai_flags_from_linux(int flags) {
    int32_t out = 0;
    for (const NumberPair& row : kAiFlags)
        if (flags & row.native) out |= row.program;
    return out;
}

// On a miss `option` is left untouched, so it has no meaning unless the answer is true.
bool platform_option_to_linux(int32_t level, int32_t name, LinuxOption* option) {
    for (const OptionRow& row : kOptions) {
        if (row.level == level && row.name == name) {
            *option = row.native;
            return true;
        }
    }
    return false;
}

bool platform_address_in(const void* record, int32_t length, LinuxAddress* address) {
    // The sign is tested first, because a negative length turned into size_t would become a huge
    // number.
    if (length < 0 || size_t(length) > sizeof address->storage) {
        errno = EINVAL;
        return false;
    }
    // A short record leaves the rest of the storage zero instead of holding stale bytes.
    std::memset(&address->storage, 0, sizeof address->storage);
    std::memcpy(&address->storage, record, size_t(length));
    address->length = socklen_t(length);
    // A record of 0 or 1 bytes has no complete family to translate; it passes with its length
    // unchanged.
    if (size_t(length) >= sizeof(uint16_t)) {
        // A family Linux has not becomes 0xffff, which no Linux socket accepts.
        int family = platform_family_to_linux(read_family(record));
        write_family(&address->storage, family < 0 ? 0xffff : uint16_t(family));
    }
    return true;
}

void platform_address_out(const LinuxAddress& address, void* record, int32_t room) {
    if (room <= 0) return;
    // The count is the smallest of the address's length, the program's room and the storage. Linux
    // can report a length larger than the storage it was given, so the length alone does not bound
    // the copy. An IPv4 address of 16 bytes with a room of 8 gives 8.
    size_t n = address.length < socklen_t(room) ? address.length : size_t(room);
    n = n < sizeof address.storage ? n : sizeof address.storage;
    // The family is changed in a copy, since the caller's address is const and stays in Linux's
    // form.
    sockaddr_storage copy = address.storage;
    if (n >= sizeof(uint16_t))
        write_family(&copy, uint16_t(platform_family_from_linux(copy.ss_family)));
    std::memcpy(record, &copy, n);
}

ProgramAddrinfo* platform_addrinfo_block(const addrinfo* list) {
    // One pass sizes the block: the records first, then the addresses, then the names.
    size_t records = 0, addresses = 0, names = 0;
    // This pass and the filling pass below must count alike: the same tests, the same rounding and
    // the same ending zero byte, or the second would write past the block.
    for (const addrinfo* p = list; p; p = p->ai_next) {
        ++records;
        if (p->ai_addr) addresses += round_up8(p->ai_addrlen);
        if (p->ai_canonname) names += std::strlen(p->ai_canonname) + 1;
    }
    // An empty list also answers null, the same as a failed allocation.
    if (records == 0) return nullptr;
    // Two records with addresses of 16 and 28 bytes and one name "host" take 96 + 16 + 32 + 5 =
    // 149 bytes: addresses at offsets 96 and 112, the name at 144.
    size_t size = records * sizeof(ProgramAddrinfo) + addresses + names;
    // The zeroed block is what leaves the address, its length and the name null or 0 in a record
    // whose source has none.
    auto* block = static_cast<ProgramAddrinfo*>(std::calloc(1, size));
    if (!block) return nullptr;
    // Records are 48 bytes and each address is padded to 8, so every address starts on an 8-byte
    // boundary. Names need no alignment and so come last.
    char* address_at = reinterpret_cast<char*>(block + records);
    char* name_at = address_at + addresses;
    ProgramAddrinfo* record = block;
    for (const addrinfo* p = list; p; p = p->ai_next, ++record) {
        record->ai_flags = platform_ai_flags_from_linux(p->ai_flags);
        record->ai_family = platform_family_from_linux(p->ai_family);
        record->ai_socktype = p->ai_socktype;
        record->ai_protocol = p->ai_protocol;
        if (p->ai_addr) {
            record->ai_addrlen = p->ai_addrlen;
            std::memcpy(address_at, p->ai_addr, p->ai_addrlen);
            // The copied address still carries Linux's family, which must be changed here as well
            // as in ai_family; glibc's own record is only read.
            if (p->ai_addrlen >= sizeof(uint16_t))
                write_family(address_at,
                             uint16_t(platform_family_from_linux(p->ai_addr->sa_family)));
            record->ai_addr = address_at;
            address_at += round_up8(p->ai_addrlen);
        }
        if (p->ai_canonname) {
            size_t n = std::strlen(p->ai_canonname) + 1;
            std::memcpy(name_at, p->ai_canonname, n);
            record->ai_canonname = name_at;
            name_at += n;
        }
        // Records lie side by side in list order, so the next one is simply the following element.
        record->ai_next = p->ai_next ? record + 1 : nullptr;
    }
    return block;
}

// Records, addresses and names share one allocation, so a single free releases them all. Only the
// first record's address may be passed, never one reached through ai_next.
void platform_addrinfo_free(ProgramAddrinfo* block) {
    std::free(block);
}

// 1500 becomes 1 second and 500000 microseconds. The remainder is at most 999, so tv_usec never
// exceeds 999000 and stays below the million that Linux requires. Zero gives a zero timeval, which
// Linux's socket timeouts take as no time limit.
timeval platform_timeval_of_milliseconds(uint32_t milliseconds) {
    timeval t;
    t.tv_sec = time_t(milliseconds / 1000);
    t.tv_usec = suseconds_t(milliseconds % 1000) * 1000;
    return t;
}
