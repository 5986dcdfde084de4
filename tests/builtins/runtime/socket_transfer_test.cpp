// The socket data-transfer bindings, called through the registry over 127.0.0.1.
#include <cerrno>
#include <csignal>

#include "socket_test_util.h"

namespace {

TermRef send_call(int64_t socket, TermRef buffer, int64_t length, int64_t flags = 0) {
    return call_builtin("send",
                        {integer(socket), std::move(buffer), integer(length), integer(flags)});
}

TEST(SocketTransfer, SendTakesAddressesRawValuesAndTextAtoms) {
    TcpPair pair;
    static const char memory[] = "hello";
    EXPECT_EQ(answer(send_call(pair.client, address_of(memory), 5)), "5");
    EXPECT_EQ(waiting_bytes(pair.server), "hello");
    // A raw value sends from its first payload byte, NUL bytes included.
    EXPECT_EQ(answer(send_call(pair.client, raw(std::string("a\0c", 3)), 3)), "3");
    EXPECT_EQ(waiting_bytes(pair.server), std::string("a\0c", 3));
    // A text atom sends its stored text, from the opening bracket.
    EXPECT_EQ(answer(send_call(pair.client, text("ab"), 4)), "4");
    EXPECT_EQ(waiting_bytes(pair.server), "[ab]");
    // The count is the length argument's, never the text's: here fewer bytes.
    EXPECT_EQ(answer(send_call(pair.client, raw("abcdef"), 2)), "2");
    EXPECT_EQ(waiting_bytes(pair.server), "ab");
    // The length takes its low 32 bits: 2^32 + 3 sends 3.
    EXPECT_EQ(answer(send_call(pair.client, raw("xyzw"), (int64_t(1) << 32) + 3)), "3");
    EXPECT_EQ(waiting_bytes(pair.server), "xyz");
}

TEST(SocketTransfer, WrongKindsMoveNoByte) {
    TcpPair pair;
    EXPECT_EQ(answer(send_call(pair.client, real(1.5), 2)), "Z");
    EXPECT_EQ(answer(send_call(pair.client, atom("001"), 2)), "Z");
    EXPECT_EQ(
        answer(call_builtin("send", {integer(pair.client), raw("ab"), integer(2), text("0")})),
        "Z");
    EXPECT_EQ(waiting_bytes(pair.server), "");

    // The receive buffer must be an integer: nothing is taken from the socket.
    EXPECT_EQ(answer(send_call(pair.client, raw("ab"), 2)), "2");
    EXPECT_EQ(answer(call_builtin("recv",
                                  {integer(pair.server), text("buffer"), integer(2), integer(0)})),
              "Z");
    EXPECT_EQ(waiting_bytes(pair.server), "ab");

    // A destination of the wrong kind stops sendto even with a good buffer.
    UdpSocket udp;
    EXPECT_EQ(answer(call_builtin("sendto", {integer(udp.socket), raw("ping"), integer(4),
                                             integer(0), text("to"), integer(16)})),
              "Z");
    EXPECT_EQ(waiting_bytes(udp.socket), "");
}

TEST(SocketTransfer, RecvReadsIntoMemoryAndPeeks) {
    TcpPair pair;
    EXPECT_EQ(answer(send_call(pair.client, raw("stream"), 6)), "6");
    char buffer[16] = {};
    // 2, the peek flag: the bytes stay to be read again.
    EXPECT_EQ(answer(call_builtin(
                  "recv", {integer(pair.server), address_of(buffer), integer(3), integer(2)})),
              "3");
    EXPECT_EQ(std::string(buffer, 3), "str");
    // 8: wait for the whole count, which has arrived.
    EXPECT_EQ(answer(call_builtin(
                  "recv", {integer(pair.server), address_of(buffer), integer(6), integer(8)})),
              "6");
    EXPECT_EQ(std::string(buffer, 6), "stream");
}

TEST(SocketTransfer, NegativeLengthsAndUnknownFlagsAreRefused) {
    TcpPair pair;
    char buffer[8];
    struct Case {
        const char* name;
        std::vector<TermRef> args;
        int error;
    };
    Case cases[] = {
        {"send", {integer(pair.client), raw("ab"), integer(-1), integer(0)}, EINVAL},
        {"recv", {integer(pair.server), address_of(buffer), integer(-1), integer(0)}, EINVAL},
        {"sendto",
         {integer(pair.client), raw("ab"), integer(-1), integer(0), integer(0), integer(0)},
         EINVAL},
        {"recvfrom",
         {integer(pair.server), address_of(buffer), integer(-1), integer(0), integer(0),
          integer(0)},
         EINVAL},
        // 2^32 - 1 is -1 in the low 32 bits.
        {"send",
         {integer(pair.client), raw("ab"), integer((int64_t(1) << 32) - 1), integer(0)},
         EINVAL},
        // 0x40 has no counterpart; Linux would read it as "do not wait".
        {"send", {integer(pair.client), raw("ab"), integer(2), integer(0x40)}, EOPNOTSUPP},
        {"recv", {integer(pair.server), address_of(buffer), integer(2), integer(0x40)}, EOPNOTSUPP},
    };
    for (Case& c : cases) {
        errno = 0;
        EXPECT_EQ(answer(call_builtin(c.name, std::move(c.args))), "01") << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
    }
    EXPECT_EQ(waiting_bytes(pair.server), "");
}

TEST(SocketTransfer, ReceiveTimeoutEndsAWaitingRecv) {
    TcpPair pair;
    uint32_t milliseconds = 30;
    EXPECT_EQ(
        answer(call_builtin("setsockopt", {integer(pair.server), integer(0xffff), integer(0x1006),
                                           address_of(&milliseconds), integer(4)})),
        "0");
    char buffer[4];
    errno = 0;
    EXPECT_EQ(answer(call_builtin(
                  "recv", {integer(pair.server), address_of(buffer), integer(4), integer(0)})),
              "01");
    EXPECT_EQ(errno, EAGAIN);
}

// A send to a peer that has gone must not end the process, whatever SIGPIPE's disposition.
TEST(SocketTransfer, SendAfterThePeerClosedAnswersMinusOneWithEpipe) {
    auto previous = std::signal(SIGPIPE, SIG_DFL);
    {
        TcpPair pair;
        EXPECT_EQ(answer(call_builtin("closesocket", {integer(pair.server)})), "0");
        pair.server = -1;
        // The first sends may still be taken; the peer's reset makes a later one fail.
        std::string last;
        for (int i = 0; i < 100 && last != "01"; ++i) {
            errno = 0;
            last = answer(send_call(pair.client, raw("more"), 4));
        }
        EXPECT_EQ(last, "01");
        EXPECT_EQ(errno, EPIPE);
        errno = 0;
        EXPECT_EQ(answer(call_builtin("sendto", {integer(pair.client), raw("more"), integer(4),
                                                 integer(0), integer(0), integer(0)})),
                  "01");
        EXPECT_EQ(errno, EPIPE);
    }
    std::signal(SIGPIPE, previous);
}

TEST(SocketTransfer, DatagramsCarryTheSendersAddress) {
    UdpSocket udp;
    EXPECT_EQ(
        answer(call_builtin("sendto", {integer(udp.socket), raw("ping"), integer(4), integer(0),
                                       address_of(&udp.address), integer(sizeof udp.address)})),
        "4");
    char buffer[16] = {};
    sockaddr_in from{};
    int32_t length = sizeof from;
    EXPECT_EQ(
        answer(call_builtin("recvfrom", {integer(udp.socket), address_of(buffer), integer(16),
                                         integer(0), address_of(&from), address_of(&length)})),
        "4");
    EXPECT_EQ(std::string(buffer, 4), "ping");
    EXPECT_EQ(length, 16);
    EXPECT_EQ(from.sin_family, 2);
    EXPECT_EQ(from.sin_port, udp.address.sin_port);
    EXPECT_EQ(ntohl(from.sin_addr.s_addr), INADDR_LOOPBACK);

    // No record and no length cell: two null addresses reach recvfrom.
    EXPECT_EQ(
        answer(call_builtin("sendto", {integer(udp.socket), text("x"), integer(3), integer(0),
                                       address_of(&udp.address), integer(sizeof udp.address)})),
        "3");
    EXPECT_EQ(answer(call_builtin("recvfrom", {integer(udp.socket), address_of(buffer), integer(16),
                                               integer(0), integer(0), integer(0)})),
              "3");
    EXPECT_EQ(std::string(buffer, 3), "[x]");

    // A record without a length cell is refused before the datagram is taken.
    EXPECT_EQ(
        answer(call_builtin("sendto", {integer(udp.socket), raw("kept"), integer(4), integer(0),
                                       address_of(&udp.address), integer(sizeof udp.address)})),
        "4");
    errno = 0;
    EXPECT_EQ(answer(call_builtin("recvfrom", {integer(udp.socket), address_of(buffer), integer(16),
                                               integer(0), address_of(&from), integer(0)})),
              "01");
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(waiting_bytes(udp.socket), "kept");
}

}  // namespace
