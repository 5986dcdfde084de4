// Tests of the translation between the program's socket numbers and records and Linux's.
#include "platform/socket_records.h"

#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

TEST(SocketRecords, FamiliesTranslateBothWays) {
    struct Case {
        int32_t program;
        int native;
    };
    // Only the IPv6 number differs between the two sides; the other three would pass even without
    // translation.
    for (Case c : {Case{0, AF_UNSPEC}, Case{1, AF_UNIX}, Case{2, AF_INET}, Case{23, AF_INET6}}) {
        EXPECT_EQ(platform_family_to_linux(c.program), c.native) << c.program;
        EXPECT_EQ(platform_family_from_linux(c.native), c.program) << c.program;
    }
    // Linux's own IPv6 number means nothing to the program, and no family is guessed.
    EXPECT_EQ(platform_family_to_linux(AF_INET6), -1);
    EXPECT_EQ(platform_family_to_linux(-1), -1);
    // This direction has no failure answer: a family without a program number comes back
    // unchanged.
    EXPECT_EQ(platform_family_from_linux(AF_PACKET), AF_PACKET);
}

TEST(SocketRecords, FlagBitsTranslateAndUnknownBitsAreRefused) {
    // Starts at -1, so that the 0 expected below can only have been stored by the call.
    int out = -1;
    EXPECT_TRUE(platform_msg_flags_to_linux(0, &out));
    EXPECT_EQ(out, 0);
    // The first three bits have the same values in Linux, but 0x8 must move: MSG_WAITALL is 0x100
    // there.
    EXPECT_TRUE(platform_msg_flags_to_linux(0x1 | 0x2 | 0x4 | 0x8, &out));
    EXPECT_EQ(out, MSG_OOB | MSG_PEEK | MSG_DONTROUTE | MSG_WAITALL);
    // 0x40 would be Linux's non-blocking flag if it were passed on.
    EXPECT_FALSE(platform_msg_flags_to_linux(0x40, &out));
    EXPECT_FALSE(platform_msg_flags_to_linux(0x8000, &out));

    // The same number can mean different flags: 0x8 is AI_NUMERICSERV for the program but
    // AI_V4MAPPED in Linux, so passing bits through would change the request.
    EXPECT_TRUE(platform_ai_flags_to_linux(0x1 | 0x2 | 0x4 | 0x8, &out));
    EXPECT_EQ(out, AI_PASSIVE | AI_CANONNAME | AI_NUMERICHOST | AI_NUMERICSERV);
    EXPECT_TRUE(platform_ai_flags_to_linux(0x100 | 0x400 | 0x800, &out));
    EXPECT_EQ(out, AI_ALL | AI_ADDRCONFIG | AI_V4MAPPED);
    // 0x10 is Linux's AI_ALL, but the program's number for that flag is 0x100, so 0x10 is unknown
    // and refused.
    EXPECT_FALSE(platform_ai_flags_to_linux(0x10, &out));
    EXPECT_EQ(platform_ai_flags_from_linux(AI_PASSIVE | AI_NUMERICSERV | AI_V4MAPPED),
              0x1 | 0x8 | 0x800);

    EXPECT_TRUE(platform_ni_flags_to_linux(0x1 | 0x2 | 0x4 | 0x8 | 0x10, &out));
    EXPECT_EQ(out, NI_NOFQDN | NI_NUMERICHOST | NI_NAMEREQD | NI_NUMERICSERV | NI_DGRAM);
    // All five flags together make 0x1f on both sides, so the check above would pass without
    // translation. A single bit shows the mapping: the program's 0x2 becomes NI_NUMERICHOST, which
    // is 0x1 in Linux.
    EXPECT_TRUE(platform_ni_flags_to_linux(0x2, &out));
    EXPECT_EQ(out, NI_NUMERICHOST);
    EXPECT_FALSE(platform_ni_flags_to_linux(0x20, &out));
}

TEST(SocketRecords, OptionsTranslateWithTheFormOfTheirValue) {
    struct Case {
        int32_t level, name;
        int linux_level, linux_name;
        // Tells how the option's value must be converted. Two program options lead to SO_LINGER,
        // 0x0080 and its 16-bit complement 0xff7f, and only this form tells them apart. The
        // timeouts need it too, since Linux takes a timeval and not milliseconds.
        OptionValue value;
    };
    const Case cases[] = {
        {0xffff, 0x0004, SOL_SOCKET, SO_REUSEADDR, OptionValue::kSame},
        {0xffff, 0x0008, SOL_SOCKET, SO_KEEPALIVE, OptionValue::kSame},
        {0xffff, 0x0020, SOL_SOCKET, SO_BROADCAST, OptionValue::kSame},
        {0xffff, 0x0080, SOL_SOCKET, SO_LINGER, OptionValue::kLinger},
        {0xffff, 0xff7f, SOL_SOCKET, SO_LINGER, OptionValue::kDontLinger},
        {0xffff, 0x1001, SOL_SOCKET, SO_SNDBUF, OptionValue::kSame},
        {0xffff, 0x1002, SOL_SOCKET, SO_RCVBUF, OptionValue::kSame},
        {0xffff, 0x1005, SOL_SOCKET, SO_SNDTIMEO, OptionValue::kMilliseconds},
        {0xffff, 0x1006, SOL_SOCKET, SO_RCVTIMEO, OptionValue::kMilliseconds},
        {6, 1, IPPROTO_TCP, TCP_NODELAY, OptionValue::kSame},
        {41, 27, IPPROTO_IPV6, IPV6_V6ONLY, OptionValue::kSame},
    };
    for (const Case& c : cases) {
        // A fresh record for each row, so that a result left from the row before cannot satisfy
        // the checks.
        LinuxOption option{};
        ASSERT_TRUE(platform_option_to_linux(c.level, c.name, &option)) << c.name;
        EXPECT_EQ(option.level, c.linux_level) << c.name;
        EXPECT_EQ(option.name, c.linux_name) << c.name;
        EXPECT_EQ(option.value, c.value) << c.name;
    }
    LinuxOption option{};
    // Linux's own level and option numbers are not the program's.
    EXPECT_FALSE(platform_option_to_linux(SOL_SOCKET, SO_REUSEADDR, &option));
    // A known level does not help an unknown option: the pair is looked up as a whole.
    EXPECT_FALSE(platform_option_to_linux(0xffff, 0x4242, &option));
}

TEST(SocketRecords, AddressesCarryTheProgramsFamilyNumber) {
    // An IPv6 record as the program lays it out: family 23, port, flow, address, scope.
    unsigned char record[28] = {23, 0, 0x1f, 0x90};
    // Family, port and flow take 2 + 2 + 4 bytes, so the address fills bytes 8 to 23 and this is
    // its last byte.
    record[23] = 1;  // ::1
    LinuxAddress address;
    ASSERT_TRUE(platform_address_in(record, sizeof record, &address));
    EXPECT_EQ(address.length, 28u);
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address.storage);
    EXPECT_EQ(in6->sin6_family, AF_INET6);
    // Only the family is translated; the port stays in network order: 0x1f * 256 + 0x90 = 8080.
    EXPECT_EQ(ntohs(in6->sin6_port), 8080);
    EXPECT_EQ(std::memcmp(&in6->sin6_addr, &in6addr_loopback, 16), 0);

    // Back into a record with less room than the address: cut, the family translated.
    unsigned char out[6];
    std::memset(out, 0xee, sizeof out);
    // Room for 4 of the 28 bytes: the family in two bytes, low byte first, and the port. Byte 4
    // must keep its 0xee, which shows that the copy stops at the given length.
    platform_address_out(address, out, 4);
    EXPECT_EQ(out[0], 23);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0x1f);
    EXPECT_EQ(out[3], 0x90);
    EXPECT_EQ(out[4], 0xee);

    // A family Linux has not becomes one that every Linux socket refuses.
    unsigned char unknown[16] = {99, 0};
    // The translation itself succeeds, so the refusal comes later, from the socket call that uses
    // the address.
    ASSERT_TRUE(platform_address_in(unknown, sizeof unknown, &address));
    EXPECT_EQ(address.storage.ss_family, 0xffff);

    errno = 0;
    // A negative length must be refused before it can become a huge size for a copy.
    EXPECT_FALSE(platform_address_in(record, -1, &address));
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    // One byte more than the largest address Linux can hold, the first length that no longer fits
    // the storage.
    std::vector<unsigned char> big(sizeof(sockaddr_storage) + 1);
    EXPECT_FALSE(platform_address_in(big.data(), int32_t(big.size()), &address));
    EXPECT_EQ(errno, EINVAL);
}

TEST(SocketRecords, AnAddressListBecomesOneBlockOfProgramRecords) {
    sockaddr_in first{};
    first.sin_family = AF_INET;
    first.sin_port = htons(80);
    first.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 second{};
    second.sin6_family = AF_INET6;
    second.sin6_addr = in6addr_loopback;
    char name[] = "localhost";
    // The second entry has no name, so the list covers both a copied name and a null one. Its port
    // stays 0.
    addrinfo tail{};
    tail.ai_family = AF_INET6;
    tail.ai_socktype = SOCK_DGRAM;
    tail.ai_protocol = IPPROTO_UDP;
    tail.ai_addrlen = sizeof second;
    tail.ai_addr = reinterpret_cast<sockaddr*>(&second);
    addrinfo head{};
    head.ai_flags = AI_PASSIVE | AI_CANONNAME;
    head.ai_family = AF_INET;
    head.ai_socktype = SOCK_STREAM;
    head.ai_protocol = IPPROTO_TCP;
    head.ai_addrlen = sizeof first;
    head.ai_addr = reinterpret_cast<sockaddr*>(&first);
    head.ai_canonname = name;
    head.ai_next = &tail;

    ProgramAddrinfo* block = platform_addrinfo_block(&head);
    ASSERT_NE(block, nullptr);
    const char* bytes = reinterpret_cast<const char*>(block);
    // Fields are read by byte offset, not by member name, because the program relies on the exact
    // layout. memcpy avoids any demand on type or alignment.
    auto at32 = [&](size_t offset) {
        int32_t v;
        std::memcpy(&v, bytes + offset, 4);
        return v;
    };
    auto at64 = [&](size_t offset) {
        uint64_t v;
        std::memcpy(&v, bytes + offset, 8);
        return v;
    };
    // The first record, read at the fixed offsets.
    EXPECT_EQ(at32(0), 0x1 | 0x2);
    // Each record takes 48 bytes: flags, family, socket type and protocol as 32-bit fields at 0,
    // 4, 8 and 12, then 64-bit length, name, address and next at 16, 24, 32 and 40.
    EXPECT_EQ(at32(4), 2);
    EXPECT_EQ(at32(8), 1);
    EXPECT_EQ(at32(12), 6);
    EXPECT_EQ(at64(16), 16u);
    EXPECT_STREQ(reinterpret_cast<const char*>(at64(24)), "localhost");
    const auto* address = reinterpret_cast<const unsigned char*>(at64(32));
    // The address inside the block carries the program's family number as well, while its port
    // stays in network order: 0 * 256 + 80.
    EXPECT_EQ(address[0], 2);
    EXPECT_EQ(address[2] * 256 + address[3], 80);
    // The second record follows the first in the same block.
    EXPECT_EQ(at64(40), uint64_t(reinterpret_cast<uintptr_t>(bytes + 48)));
    // The second record starts at 48, so its family lies at 52. IPv6 is 23 both here and in the
    // address it points to.
    EXPECT_EQ(at32(48 + 4), 23);
    EXPECT_EQ(at32(48 + 8), 2);
    EXPECT_EQ(at32(48 + 12), 17);
    EXPECT_EQ(at64(48 + 16), 28u);
    EXPECT_EQ(at64(48 + 24), 0u);
    const auto* address6 = reinterpret_cast<const unsigned char*>(at64(48 + 32));
    EXPECT_EQ(address6[0], 23);
    EXPECT_EQ(address6[23], 1);
    // A null link ends the list.
    EXPECT_EQ(at64(48 + 40), 0u);
    // Addresses and names lie inside the block, past the records.
    EXPECT_GE(reinterpret_cast<const char*>(address), bytes + 96);
    // One call releases the records, addresses and names together, so no pointer read from the
    // block may be used after it. Null is accepted.
    platform_addrinfo_free(block);
    platform_addrinfo_free(nullptr);
}

TEST(SocketRecords, MillisecondsBecomeATimeval) {
    // 2500 ms are 2 whole seconds and a rest of 500 ms, which is 500000 microseconds.
    timeval t = platform_timeval_of_milliseconds(2500);
    EXPECT_EQ(t.tv_sec, 2);
    EXPECT_EQ(t.tv_usec, 500000);
    t = platform_timeval_of_milliseconds(0);
    EXPECT_EQ(t.tv_sec, 0);
    EXPECT_EQ(t.tv_usec, 0);
    // The count is unsigned: 4294967295 ms give 4294967 s and a rest of 295 ms, where a signed
    // reading would give -1.
    t = platform_timeval_of_milliseconds(UINT32_MAX);
    EXPECT_EQ(t.tv_sec, 4294967);
    EXPECT_EQ(t.tv_usec, 295000);
}

}  // namespace
