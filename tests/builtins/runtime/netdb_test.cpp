// The name, address and byte order bindings, called through the registry.
#include <netdb.h>

#include <cerrno>
#include <climits>

#include "socket_test_util.h"

namespace {

// The 16-bit functions use the low 16 bits of their argument and the 32-bit ones the low 32, and
// the answers are unsigned: htons of -1 is 65535. On a little-endian machine 80 is 0x0050 and
// swaps to 0x5000, which is 20480; 0x1234 swaps to 0x3412, which is 13330.
TEST(NetdbBindings, ByteOrder) {
    struct Case {
        const char* name;
        int64_t value;
        const char* expected;
    };
    const Case cases[] = {
        {"htons", 80, "20480"},
        {"ntohs", 20480, "80"},
        {"htons", (int64_t(1) << 16) + 80, "20480"},
        {"htons", -1, "65535"},
        {"ntohs", 0x1234, "13330"},
        {"htonl", 1, "16777216"},
        {"htonl", 128, "2147483648"},
        {"htonl", -1, "4294967295"},
        {"htonl", (int64_t(1) << 32) + 1, "16777216"},
        {"ntohl", 16777216, "1"},
        {"ntohl", 0x7f000001, "16777343"},
        {"ntohl", 128, "2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(call_builtin(c.name, {integer(c.value)})), c.expected)
            << c.name << " " << c.value;
}

// The 48-byte record at the given address, read at its fixed offsets.
struct Record {
    // Borrowed: the pointer is good only until the list is given to freeaddrinfo.
    const unsigned char* at;
    int32_t field32(size_t offset) const {
        int32_t v;
        std::memcpy(&v, at + offset, 4);
        return v;
    }
    uint64_t field64(size_t offset) const {
        uint64_t v;
        std::memcpy(&v, at + offset, 8);
        return v;
    }
    // The record holds a pointer to the socket address at offset 32, not the address bytes
    // themselves.
    const unsigned char* address() const {
        return reinterpret_cast<const unsigned char*>(field64(32));
    }
};

// Hints as a program lays them out: flags, family, type and protocol, the rest zero.
struct Hints {
    unsigned char bytes[48] = {};
    Hints(int32_t flags, int32_t family, int32_t type, int32_t protocol) {
        // The four fields fill the first 16 bytes; the order here is the order in memory.
        int32_t fields[4] = {flags, family, type, protocol};
        std::memcpy(bytes, fields, sizeof fields);
    }
};

// A null pointer becomes the integer 0, which is how the tests leave out a node, a service, the
// hints or the cell. The strings go by address, so no brackets are added.
TermRef resolve(const char* node, const char* service, const void* hints, void* cell) {
    return call_builtin("getaddrinfo", {address_of(node), address_of(service), address_of(hints),
                                        address_of(cell)});
}

TEST(NetdbBindings, GetaddrinfoBuildsRecordsOfTheProgramsShape) {
    Hints hints(1, 0, 1, 0);
    void* cell = nullptr;
    ASSERT_EQ(answer(resolve("127.0.0.1", "8080", hints.bytes, &cell)), "0");
    ASSERT_NE(cell, nullptr);
    Record r{static_cast<const unsigned char*>(cell)};
    EXPECT_EQ(r.field32(0), 1);
    EXPECT_EQ(r.field32(4), 2);
    EXPECT_EQ(r.field32(8), 1);
    // The hints left the protocol at 0; the resolver fills in 6, TCP, for the stream type.
    EXPECT_EQ(r.field32(12), 6);
    EXPECT_EQ(r.field64(16), 16u);
    EXPECT_EQ(r.field64(24), 0u);
    EXPECT_EQ(r.field64(40), 0u);
    EXPECT_EQ(r.address()[0], 2);
    // The port is in network order, high byte first: 8080 is 31 * 256 + 144.
    EXPECT_EQ(r.address()[2] * 256 + r.address()[3], 8080);
    // Compared by length, because the address contains zero bytes that would end a string
    // comparison.
    EXPECT_EQ(std::memcmp(r.address() + 4, "\x7f\x00\x00\x01", 4), 0);
    EXPECT_EQ(answer(call_builtin("freeaddrinfo", {address_of(cell)})), "I");

    // IPv6 answers carry the program's family number, in the record and in the address.
    Hints numeric(4, 0, 2, 0);
    ASSERT_EQ(answer(resolve("::1", nullptr, numeric.bytes, &cell)), "0");
    Record r6{static_cast<const unsigned char*>(cell)};
    EXPECT_EQ(r6.field32(0), 4);
    // Linux numbers this family 10, so the binding has to translate it in both places.
    EXPECT_EQ(r6.field32(4), 23);
    EXPECT_EQ(r6.field32(8), 2);
    EXPECT_EQ(r6.field64(16), 28u);
    EXPECT_EQ(r6.address()[0], 23);
    // The 16 address bytes start at offset 8, so byte 23 is the last one, the 1 of "::1". That it
    // equals the family number is chance.
    EXPECT_EQ(r6.address()[23], 1);
    EXPECT_EQ(answer(call_builtin("freeaddrinfo", {address_of(cell)})), "I");

    // Without hints, every socket type comes back, each record linked to the next.
    ASSERT_EQ(answer(resolve("127.0.0.1", nullptr, nullptr, &cell)), "0");
    int records = 0;
    // Follows the link at offset 40 until it is null. The single freeaddrinfo call on the first
    // record then releases the whole list.
    for (auto* p = static_cast<const unsigned char*>(cell); p;
         p = reinterpret_cast<const unsigned char*>(Record{p}.field64(40))) {
        EXPECT_EQ(Record{p}.field32(4), 2);
        ++records;
    }
    EXPECT_GE(records, 2);
    EXPECT_EQ(answer(call_builtin("freeaddrinfo", {address_of(cell)})), "I");
    EXPECT_EQ(answer(call_builtin("freeaddrinfo", {integer(0)})), "I");
}

TEST(NetdbBindings, GetaddrinfoRefusalsAnswerNameServiceCodes) {
    // A marker that is never dereferenced; it shows below whether a refused call wrote to the
    // cell.
    void* cell = reinterpret_cast<void*>(0x1);
    Hints unknown_flag(0x10, 0, 1, 0);
    EXPECT_EQ(int_of(resolve("127.0.0.1", nullptr, unknown_flag.bytes, &cell)), EAI_BADFLAGS);
    // 10 is the system's own number for IPv6. Programs must pass 23, so 10 is refused rather than
    // handed through.
    Hints linux_ipv6(0, 10, 1, 0);
    EXPECT_EQ(int_of(resolve("127.0.0.1", nullptr, linux_ipv6.bytes, &cell)), EAI_FAMILY);
    EXPECT_EQ(int_of(resolve(nullptr, nullptr, nullptr, &cell)), EAI_NONAME);
    // The cell is written only on success.
    EXPECT_EQ(cell, reinterpret_cast<void*>(0x1));
    errno = 0;
    // Without a cell there is nowhere to put the answer. EAI_SYSTEM tells the caller to look in
    // errno for the reason.
    EXPECT_EQ(int_of(resolve("127.0.0.1", nullptr, nullptr, nullptr)), EAI_SYSTEM);
    EXPECT_EQ(errno, EINVAL);
}

// The UTF-16 text at an address, up to its zero unit.
std::u16string units_at(int64_t address) {
    std::u16string s;
    for (auto* p = reinterpret_cast<const char16_t*>(address); *p; ++p) s += *p;
    return s;
}

std::u16string widened(const char* narrow) {
    std::u16string s;
    // Through unsigned char, so that a byte above 127 is not sign-extended: 0xE9 becomes 0x00E9
    // and not 0xFFE9.
    for (; *narrow; ++narrow) s += char16_t(static_cast<unsigned char>(*narrow));
    return s;
}

TEST(NetdbBindings, GaiStrerrorFillsOneBufferWithUtf16) {
    int64_t first = int_of(call_builtin("gai_strerror", {integer(EAI_NONAME)}));
    EXPECT_EQ(units_at(first), widened(::gai_strerror(EAI_NONAME)));
    EXPECT_FALSE(units_at(first).empty());
    // Every call answers the same buffer, which holds the message of the last one.
    int64_t second = int_of(call_builtin("gai_strerror", {integer(EAI_AGAIN)}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(units_at(first), widened(::gai_strerror(EAI_AGAIN)));
    // The code takes its low 32 bits.
    EXPECT_EQ(
        int_of(call_builtin("gai_strerror", {integer((int64_t(1) << 32) + uint32_t(EAI_NONAME))})),
        first);
    // The buffer held the EAI_AGAIN message until the call above, so this proves that the wide
    // code was understood. With EAI_NONAME at -2, as in glibc, that code is 8589934590, whose low
    // 32 bits are -2 again.
    EXPECT_EQ(units_at(first), widened(::gai_strerror(EAI_NONAME)));
    EXPECT_EQ(answer(call_builtin("gai_strerror", {text("x")})), "Z");
}

TEST(NetdbBindings, GethostnameFillsTheBuffer) {
    char expected[256] = {};
    ASSERT_EQ(::gethostname(expected, sizeof expected), 0);
    char buffer[256];
    // Filled with a letter, so that a missing final NUL would show in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(answer(call_builtin("gethostname", {address_of(buffer), integer(256)})), "0");
    EXPECT_STREQ(buffer, expected);
    errno = 0;
    EXPECT_EQ(answer(call_builtin("gethostname", {address_of(buffer), integer(-1)})), "01");
    EXPECT_EQ(errno, EINVAL);
}

TEST(NetdbBindings, InetPtonAndNtopConvertAddresses) {
    unsigned char bytes[16] = {};
    static const char text4[] = "127.0.0.1";
    EXPECT_EQ(answer(call_builtin("inet_pton", {integer(2), address_of(text4), address_of(bytes)})),
              "1");
    EXPECT_EQ(std::memcmp(bytes, "\x7f\x00\x00\x01", 4), 0);
    // The family takes its low 32 bits.
    EXPECT_EQ(answer(call_builtin("inet_pton", {integer((int64_t(1) << 32) + 2), address_of(text4),
                                                address_of(bytes)})),
              "1");
    // Malformed text answers 0 and leaves errno out of it; an unknown family, further down,
    // answers -1 with EAFNOSUPPORT.
    static const char bad[] = "127.0.0";
    EXPECT_EQ(answer(call_builtin("inet_pton", {integer(2), address_of(bad), address_of(bytes)})),
              "0");
    static const char text6[] = "::1";
    EXPECT_EQ(
        answer(call_builtin("inet_pton", {integer(23), address_of(text6), address_of(bytes)})),
        "1");
    // These bytes are converted back by inet_ntop below, so the refused call with family 10 in
    // between must leave them as they are.
    EXPECT_EQ(bytes[15], 1);
    errno = 0;
    EXPECT_EQ(
        answer(call_builtin("inet_pton", {integer(10), address_of(text6), address_of(bytes)})),
        "01");
    EXPECT_EQ(errno, EAFNOSUPPORT);

    char out[64];
    EXPECT_EQ(int_of(call_builtin("inet_ntop",
                                  {integer(23), address_of(bytes), address_of(out), integer(64)})),
              int64_t(reinterpret_cast<intptr_t>(out)));
    EXPECT_STREQ(out, "::1");
    const unsigned char four[4] = {10, 1, 2, 3};
    EXPECT_EQ(int_of(call_builtin("inet_ntop",
                                  {integer(2), address_of(four), address_of(out), integer(16)})),
              int64_t(reinterpret_cast<intptr_t>(out)));
    EXPECT_STREQ(out, "10.1.2.3");
    // A buffer too small for the text answers no address.
    EXPECT_EQ(answer(call_builtin("inet_ntop",
                                  {integer(2), address_of(four), address_of(out), integer(8)})),
              "0");
    // The size is clamped to 32 bits, not cut: 2^32 + 1 is room enough; -1 is refused.
    EXPECT_EQ(int_of(call_builtin("inet_ntop", {integer(2), address_of(four), address_of(out),
                                                integer((int64_t(1) << 32) + 1)})),
              int64_t(reinterpret_cast<intptr_t>(out)));
    EXPECT_EQ(answer(call_builtin("inet_ntop",
                                  {integer(2), address_of(four), address_of(out), integer(-1)})),
              "0");
    // A null source address is answered with no address instead of being read.
    EXPECT_EQ(
        answer(call_builtin("inet_ntop", {integer(2), integer(0), address_of(out), integer(16)})),
        "0");
}

TEST(NetdbBindings, GetnameinfoNamesAnAddressNumerically) {
    sockaddr_in address = loopback_record(80);
    char host[64] = {}, service[16] = {};
    // 2 | 8: numeric host and numeric service.
    EXPECT_EQ(answer(call_builtin("getnameinfo",
                                  {address_of(&address), integer(16), address_of(host), integer(64),
                                   address_of(service), integer(16), integer(2 | 8)})),
              "0");
    EXPECT_STREQ(host, "127.0.0.1");
    EXPECT_STREQ(service, "80");
    // 0x20 is not among the flags the binding accepts, so the call is refused although the address
    // is good.
    EXPECT_EQ(int_of(call_builtin("getnameinfo",
                                  {address_of(&address), integer(16), address_of(host), integer(64),
                                   address_of(service), integer(16), integer(0x20)})),
              EAI_BADFLAGS);
    // One byte is too short for an IPv4 record, which takes 16, and the answer is the family
    // error.
    EXPECT_EQ(int_of(call_builtin("getnameinfo",
                                  {address_of(&address), integer(1), address_of(host), integer(64),
                                   address_of(service), integer(16), integer(2)})),
              EAI_FAMILY);
}

}  // namespace
