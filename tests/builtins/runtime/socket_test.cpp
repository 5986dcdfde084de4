// The socket creation, connection, option and set bindings, called through the registry.
#include <fcntl.h>
#include <netinet/tcp.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "socket_test_util.h"

namespace {

TEST(SocketBindings, ConstantsAnswerTheirNumbers) {
    EXPECT_EQ(answer(call_builtin("addrinfo", {})), "48");
    EXPECT_EQ(answer(call_builtin("af_unspec", {})), "0");
    EXPECT_EQ(answer(call_builtin("ai_passive", {})), "1");
    EXPECT_EQ(answer(call_builtin("sock_stream", {})), "1");
}

// Every argument of every socket, transfer and name binding is tested before anything is
// called: a value of the wrong kind in any position answers "Z", and errno, which any
// call on these arguments would set, keeps its value.
TEST(SocketBindings, WrongKindsAnswerZBeforeAnyCall) {
    struct Row {
        const char* name;
        int arity;
        int text_position;  // the one text argument, 0 for none
    };
    const Row rows[] = {
        {"socket", 3, 0},       {"bind", 3, 0},        {"connect", 3, 0},
        {"listen", 2, 0},       {"accept", 3, 0},      {"getpeername", 3, 0},
        {"setsockopt", 5, 0},   {"shutdown", 2, 0},    {"closesocket", 1, 0},
        {"fd_set", 2, 0},       {"send", 4, 2},        {"sendto", 6, 2},
        {"recv", 4, 0},         {"recvfrom", 6, 0},    {"getaddrinfo", 4, 0},
        {"freeaddrinfo", 1, 0}, {"getnameinfo", 7, 0}, {"gai_strerror", 1, 0},
        {"gethostname", 2, 0},  {"inet_ntop", 4, 0},   {"inet_pton", 3, 0},
        {"htonl", 1, 0},        {"htons", 1, 0},       {"ntohl", 1, 0},
        {"ntohs", 1, 0},
    };
    for (const Row& row : rows) {
        for (int position = 1; position <= row.arity; ++position) {
            std::vector<TermRef> bad = non_integers();
            // A text argument takes texts, raw values and integers; reals and exact
            // numbers are its wrong kinds.
            if (position == row.text_position) bad = {real(1.5), atom("001")};
            for (TermRef& value : bad) {
                std::vector<TermRef> args;
                // -1 names no socket, so a call that slipped through would set errno.
                for (int k = 1; k <= row.arity; ++k)
                    args.push_back(k == position ? value : integer(k == 1 ? -1 : 0));
                errno = 4242;
                EXPECT_EQ(answer(call_builtin(row.name, std::move(args))), "Z")
                    << row.name << " argument " << position;
                EXPECT_EQ(errno, 4242) << row.name << " argument " << position;
            }
        }
    }
}

// A descriptor set of exactly 520 bytes, so that a read or write past it is caught.
struct DescriptorSet {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(520, 0);
    DescriptorSet(uint32_t count, std::vector<int64_t> slots) {
        std::memcpy(bytes.data(), &count, 4);
        // The four bytes after the count are not the set's; they must stay as they are.
        std::memset(bytes.data() + 4, 0xab, 4);
        for (size_t i = 0; i < slots.size(); ++i)
            std::memcpy(bytes.data() + 8 + 8 * i, &slots[i], 8);
    }
    uint32_t count() const {
        uint32_t c;
        std::memcpy(&c, bytes.data(), 4);
        return c;
    }
    int64_t slot(size_t i) const {
        int64_t v;
        std::memcpy(&v, bytes.data() + 8 + 8 * i, 8);
        return v;
    }
};

TEST(SocketBindings, FdSetAddsAHandleOnceAndNeverPastSixtyFourSlots) {
    std::vector<int64_t> full;
    for (int64_t i = 1; i <= 64; ++i) full.push_back(i);
    struct Case {
        const char* what;
        uint32_t count;
        std::vector<int64_t> slots;
        int64_t handle;
        uint32_t count_after;
        std::vector<int64_t> slots_after;
    };
    const int64_t high7 = (int64_t(1) << 32) + 7;
    const Case cases[] = {
        {"into an empty set", 0, {}, 7, 1, {7}},
        {"already a member", 1, {7}, 7, 1, {7}},
        {"the upper 32 bits count", 1, {7}, high7, 2, {7, high7}},
        {"a member found after others", 3, {1, 2, 7}, 7, 3, {1, 2, 7}},
        {"a slot past the count is no member", 1, {1, 7}, 7, 2, {1, 7}},
        {"all bits set", 0, {}, -1, 1, {-1}},
        {"a full set", 64, full, 99, 64, full},
        {"a full set holding it", 64, full, 64, 64, full},
        {"a count beyond the slots", 1000, full, 99, 1000, full},
    };
    for (const Case& c : cases) {
        DescriptorSet set(c.count, c.slots);
        EXPECT_EQ(answer(call_builtin("fd_set", {integer(c.handle), address_of(set.bytes.data())})),
                  "I")
            << c.what;
        EXPECT_EQ(set.count(), c.count_after) << c.what;
        for (size_t i = 0; i < c.slots_after.size(); ++i)
            EXPECT_EQ(set.slot(i), c.slots_after[i]) << c.what << " slot " << i;
        for (size_t i = c.slots_after.size(); i < 64; ++i) EXPECT_EQ(set.slot(i), 0) << c.what;
        for (int i = 4; i < 8; ++i) EXPECT_EQ(set.bytes[i], 0xab) << c.what;
    }
}

TEST(SocketBindings, SocketAnswersADescriptorOrMinusOne) {
    int64_t s = make_socket(2, 1, 6);
    ASSERT_GE(s, 0);
    int type = 0;
    socklen_t n = sizeof type;
    ASSERT_EQ(::getsockopt(int(s), SOL_SOCKET, SO_TYPE, &type, &n), 0);
    EXPECT_EQ(type, SOCK_STREAM);
    ::close(int(s));
    // Linux's own IPv6 number, 10, is no family of the program's.
    errno = 0;
    EXPECT_EQ(answer(call_builtin("socket", {integer(10), integer(1), integer(0)})), "01");
    EXPECT_EQ(errno, EAFNOSUPPORT);
    // The family takes the low 32 bits: 2^32 + 2 is the IPv4 family.
    s = make_socket(int64_t(1) << 32 | 2, 2, 0);
    EXPECT_GE(s, 0);
    if (s >= 0) ::close(int(s));
}

TEST(SocketBindings, ClosesocketClosesSocketsOnly) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    errno = 0;
    EXPECT_EQ(answer(call_builtin("closesocket", {integer(fds[1])})), "01");
    EXPECT_EQ(errno, ENOTSOCK);
    EXPECT_EQ(::write(fds[1], "x", 1), 1);
    ::close(fds[0]);
    ::close(fds[1]);

    errno = 0;
    EXPECT_EQ(answer(call_builtin("closesocket", {integer(1)})), "01");
    EXPECT_EQ(errno, ENOTSOCK);
    EXPECT_NE(::fcntl(1, F_GETFD), -1);

    // Only the low 32 bits name the socket: 2^32 + s closes s.
    int64_t s = make_socket(2, 1, 6);
    ASSERT_GE(s, 0);
    EXPECT_EQ(answer(call_builtin("closesocket", {integer((int64_t(1) << 32) + s)})), "0");
    EXPECT_EQ(::fcntl(int(s), F_GETFD), -1);

    // 2^32 - 1 is the handle with every bit set, as -1 is.
    for (int64_t handle : {int64_t(-1), (int64_t(1) << 32) - 1}) {
        errno = 0;
        EXPECT_EQ(answer(call_builtin("closesocket", {integer(handle)})), "01");
        EXPECT_EQ(errno, EBADF);
    }
}

TEST(SocketBindings, HandlesOutsideTheDescriptorRangeNameNoSocket) {
    TcpPair pair;
    // The other socket calls take the handle whole: 2^32 + s is not s.
    errno = 0;
    EXPECT_EQ(
        answer(call_builtin("shutdown", {integer((int64_t(1) << 32) + pair.client), integer(1)})),
        "01");
    EXPECT_EQ(errno, EBADF);
    // The client still sends: the server sees no end of the stream.
    char byte;
    EXPECT_EQ(::recv(int(pair.server), &byte, 1, MSG_DONTWAIT), -1);
}

TEST(SocketBindings, ConnectionReportsThePeersAddress) {
    TcpPair pair;
    sockaddr_in client_side{};
    socklen_t n = sizeof client_side;
    ASSERT_EQ(::getsockname(int(pair.client), reinterpret_cast<sockaddr*>(&client_side), &n), 0);

    sockaddr_in peer{};
    int32_t length = sizeof peer;
    EXPECT_EQ(answer(call_builtin("getpeername",
                                  {integer(pair.server), address_of(&peer), address_of(&length)})),
              "0");
    EXPECT_EQ(length, 16);
    EXPECT_EQ(peer.sin_family, 2);
    EXPECT_EQ(peer.sin_port, client_side.sin_port);
    EXPECT_EQ(ntohl(peer.sin_addr.s_addr), INADDR_LOOPBACK);

    // Less room than the address: only that much is written, and the cell says the length.
    unsigned char small[8];
    std::memset(small, 0xee, sizeof small);
    length = 4;
    EXPECT_EQ(answer(call_builtin("getpeername",
                                  {integer(pair.server), address_of(small), address_of(&length)})),
              "0");
    EXPECT_EQ(length, 16);
    EXPECT_EQ(small[0], 2);
    EXPECT_EQ(small[4], 0xee);

    length = -1;
    errno = 0;
    EXPECT_EQ(answer(call_builtin("getpeername",
                                  {integer(pair.server), address_of(&peer), address_of(&length)})),
              "01");
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(
        answer(call_builtin("getpeername", {integer(pair.server), address_of(&peer), integer(0)})),
        "01");
    EXPECT_EQ(errno, EINVAL);
}

TEST(SocketBindings, AcceptFillsThePeersRecord) {
    int64_t listener = make_socket(2, 1, 6);
    bound_waits(listener);
    sockaddr_in address = loopback_record(0);
    ASSERT_EQ(answer(call_builtin(
                  "bind", {integer(listener), address_of(&address), integer(sizeof address)})),
              "0");
    address.sin_port = htons(bound_port(listener));
    // The backlog takes the low 32 bits: 2^32 + 5 is 5.
    EXPECT_EQ(answer(call_builtin("listen", {integer(listener), integer((int64_t(1) << 32) + 5)})),
              "0");
    int64_t client = make_socket(2, 1, 6);
    ASSERT_EQ(answer(call_builtin(
                  "connect", {integer(client), address_of(&address), integer(sizeof address)})),
              "0");
    sockaddr_in peer{};
    int32_t length = sizeof peer;
    int64_t server =
        int_of(call_builtin("accept", {integer(listener), address_of(&peer), address_of(&length)}));
    ASSERT_GE(server, 0);
    EXPECT_EQ(length, 16);
    EXPECT_EQ(peer.sin_family, 2);
    EXPECT_EQ(ntohl(peer.sin_addr.s_addr), INADDR_LOOPBACK);
    for (int64_t s : {listener, client, server}) ::close(int(s));
}

TEST(SocketBindings, BindRefusesAFamilyOfLinuxsOwnNumbering) {
    int64_t s = make_socket(2, 2, 17);
    // Linux's IPv6 number in the record is no family of the program's.
    sockaddr_in address = loopback_record(0);
    address.sin_family = 10;
    errno = 0;
    EXPECT_EQ(
        answer(call_builtin("bind", {integer(s), address_of(&address), integer(sizeof address)})),
        "01");
    EXPECT_EQ(errno, EAFNOSUPPORT);
    // A record length beyond any address record.
    errno = 0;
    EXPECT_EQ(answer(call_builtin("bind", {integer(s), address_of(&address), integer(512)})), "01");
    EXPECT_EQ(errno, EINVAL);
    ::close(int(s));
}

TEST(SocketBindings, ShutdownEndsTheSendingSide) {
    TcpPair pair;
    // The mode takes the low 32 bits: 2^32 + 1 ends sending.
    EXPECT_EQ(
        answer(call_builtin("shutdown", {integer(pair.client), integer((int64_t(1) << 32) + 1)})),
        "0");
    char byte;
    EXPECT_EQ(::recv(int(pair.server), &byte, 1, 0), 0);
}

// The value of a Linux option of a socket, as Linux gives it.
template <typename Value>
Value option_of(int64_t socket, int level, int name) {
    Value value{};
    socklen_t n = sizeof value;
    EXPECT_EQ(::getsockopt(int(socket), level, name, &value, &n), 0);
    return value;
}

TermRef set_option(int64_t socket, int64_t level, int64_t name, const void* value, int64_t length) {
    return call_builtin("setsockopt", {integer(socket), integer(level), integer(name),
                                       address_of(value), integer(length)});
}

TEST(SocketBindings, SetsockoptTranslatesOptionsAndTheirValues) {
    int64_t s = make_socket(2, 1, 6);
    ASSERT_GE(s, 0);
    int32_t on = 1;
    EXPECT_EQ(answer(set_option(s, 0xffff, 0x0004, &on, 4)), "0");
    EXPECT_EQ(option_of<int>(s, SOL_SOCKET, SO_REUSEADDR), 1);
    // The level takes the low 32 bits.
    EXPECT_EQ(answer(set_option(s, (int64_t(1) << 32) + 0xffff, 0x0008, &on, 4)), "0");
    EXPECT_EQ(option_of<int>(s, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(answer(set_option(s, 6, 1, &on, 4)), "0");
    EXPECT_EQ(option_of<int>(s, IPPROTO_TCP, TCP_NODELAY), 1);

    // Timeouts are 4-byte counts of milliseconds.
    uint32_t milliseconds = 1500;
    EXPECT_EQ(answer(set_option(s, 0xffff, 0x1006, &milliseconds, 4)), "0");
    timeval t = option_of<timeval>(s, SOL_SOCKET, SO_RCVTIMEO);
    EXPECT_EQ(t.tv_sec, 1);
    EXPECT_EQ(t.tv_usec, 500000);
    milliseconds = 40;
    EXPECT_EQ(answer(set_option(s, 0xffff, 0x1005, &milliseconds, 4)), "0");
    t = option_of<timeval>(s, SOL_SOCKET, SO_SNDTIMEO);
    EXPECT_EQ(t.tv_sec, 0);
    EXPECT_EQ(t.tv_usec, 40000);

    // Lingering takes two 16-bit fields; turning it off keeps its time.
    uint16_t fields[2] = {1, 7};
    EXPECT_EQ(answer(set_option(s, 0xffff, 0x0080, fields, 4)), "0");
    linger l = option_of<linger>(s, SOL_SOCKET, SO_LINGER);
    EXPECT_NE(l.l_onoff, 0);
    EXPECT_EQ(l.l_linger, 7);
    EXPECT_EQ(answer(set_option(s, 0xffff, 0xff7f, &on, 4)), "0");
    l = option_of<linger>(s, SOL_SOCKET, SO_LINGER);
    EXPECT_EQ(l.l_onoff, 0);
    int32_t off = 0;
    EXPECT_EQ(answer(set_option(s, 0xffff, 0xff7f, &off, 4)), "0");
    l = option_of<linger>(s, SOL_SOCKET, SO_LINGER);
    EXPECT_NE(l.l_onoff, 0);
    EXPECT_EQ(l.l_linger, 7);

    struct Refusal {
        const char* what;
        int64_t level, name;
        const void* value;
        int64_t length;
        int error;
    };
    const Refusal refusals[] = {
        {"Linux's own numbers", SOL_SOCKET, SO_REUSEADDR, &on, 4, ENOPROTOOPT},
        {"an unknown option", 0xffff, 0x4242, &on, 4, ENOPROTOOPT},
        {"a short timeout", 0xffff, 0x1006, &milliseconds, 2, EINVAL},
        {"a short linger record", 0xffff, 0x0080, fields, 3, EINVAL},
        {"no timeout value", 0xffff, 0x1006, nullptr, 4, EINVAL},
        {"a short flag", 0xffff, 0x0004, &on, 1, EINVAL},
    };
    for (const Refusal& r : refusals) {
        errno = 0;
        EXPECT_EQ(answer(set_option(s, r.level, r.name, r.value, r.length)), "01") << r.what;
        EXPECT_EQ(errno, r.error) << r.what;
    }
    ::close(int(s));
}

}  // namespace
