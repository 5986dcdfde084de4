// Loopback sockets made through the bindings, for the socket tests.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "binding_test_util.h"

// A value of each kind that is no integer argument: a text, a real, a raw value and an
// exact number.
inline std::vector<TermRef> non_integers() {
    return {text("ab"), real(1.5), raw("ab"), atom("001")};
}

// The text of an answer.
inline std::string answer(const TermRef& t) {
    return term_atom_text(t);
}

// A socket made through the binding, with the handle it answered.
inline int64_t make_socket(int64_t family, int64_t type, int64_t protocol) {
    return int_of(call_builtin("socket", {integer(family), integer(type), integer(protocol)}));
}

// An IPv4 address record for 127.0.0.1 and a port, as the program lays it out.
inline sockaddr_in loopback_record(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = 2;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// The port the kernel gave a socket bound to port 0.
inline uint16_t bound_port(int64_t socket) {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    EXPECT_EQ(::getsockname(int(socket), reinterpret_cast<sockaddr*>(&a), &n), 0);
    return ntohs(a.sin_port);
}

// Bounds every wait of a test on the socket: a receive that would wait longer fails.
inline void bound_waits(int64_t socket) {
    timeval five_seconds{5, 0};
    ::setsockopt(int(socket), SOL_SOCKET, SO_RCVTIMEO, &five_seconds, sizeof five_seconds);
    ::setsockopt(int(socket), SOL_SOCKET, SO_SNDTIMEO, &five_seconds, sizeof five_seconds);
}

// A connected pair of TCP sockets over 127.0.0.1, made through the bindings; every socket
// is closed at the end.
struct TcpPair {
    int64_t listener = -1, client = -1, server = -1;
    sockaddr_in address{};
    TcpPair() {
        listener = make_socket(2, 1, 6);
        // A receive timeout also bounds the wait of accept.
        bound_waits(listener);
        address = loopback_record(0);
        EXPECT_EQ(answer(call_builtin(
                      "bind", {integer(listener), address_of(&address), integer(sizeof address)})),
                  "0");
        address.sin_port = htons(bound_port(listener));
        EXPECT_EQ(answer(call_builtin("listen", {integer(listener), integer(4)})), "0");
        client = make_socket(2, 1, 6);
        bound_waits(client);
        EXPECT_EQ(answer(call_builtin(
                      "connect", {integer(client), address_of(&address), integer(sizeof address)})),
                  "0");
        server = int_of(call_builtin("accept", {integer(listener), integer(0), integer(0)}));
        EXPECT_GE(server, 0);
        bound_waits(server);
    }
    ~TcpPair() {
        for (int64_t s : {listener, client, server})
            if (s >= 0) ::close(int(s));
    }
};

// A UDP socket bound to a free port of 127.0.0.1; closed at the end.
struct UdpSocket {
    int64_t socket = -1;
    sockaddr_in address{};
    UdpSocket() {
        socket = make_socket(2, 2, 17);
        bound_waits(socket);
        address = loopback_record(0);
        EXPECT_EQ(answer(call_builtin(
                      "bind", {integer(socket), address_of(&address), integer(sizeof address)})),
                  "0");
        address.sin_port = htons(bound_port(socket));
    }
    ~UdpSocket() {
        if (socket >= 0) ::close(int(socket));
    }
};

// The bytes waiting on a socket, read without waiting; "" when there are none.
inline std::string waiting_bytes(int64_t socket) {
    char buffer[256];
    ssize_t n = ::recv(int(socket), buffer, sizeof buffer, MSG_DONTWAIT);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

// A descriptor that never waits: a call that is made answers EAGAIN at once, so a refusal
// that is missing shows as a wrong answer, never as a test that hangs.
inline int64_t never_waits(int64_t descriptor) {
    ::fcntl(int(descriptor), F_SETFL, ::fcntl(int(descriptor), F_GETFL) | O_NONBLOCK);
    return descriptor;
}

// The descriptors that the tables of refused arguments call, one for each kind of call: a
// pipe whose reading end never waits, a bound datagram socket, one connected to itself
// (sending needs no destination), a datagram socket and a listener that never wait, and a
// stream socket never bound; all closed at the end.
struct RefusalDescriptors {
    int pipe_ends[2] = {-1, -1};
    UdpSocket udp;
    UdpSocket looped;
    int64_t idle = -1, listener = -1, fresh = -1;
    RefusalDescriptors() {
        EXPECT_EQ(::pipe(pipe_ends), 0);
        never_waits(pipe_ends[0]);
        EXPECT_EQ(::connect(int(looped.socket), reinterpret_cast<sockaddr*>(&looped.address),
                            sizeof looped.address),
                  0);
        idle = never_waits(make_socket(2, 2, 17));
        listener = never_waits(make_socket(2, 1, 6));
        sockaddr_in any = loopback_record(0);
        EXPECT_EQ(::bind(int(listener), reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
        EXPECT_EQ(::listen(int(listener), 1), 0);
        fresh = make_socket(2, 1, 6);
    }
    ~RefusalDescriptors() {
        for (int64_t d : {int64_t(pipe_ends[0]), int64_t(pipe_ends[1]), idle, listener, fresh})
            if (d >= 0) ::close(int(d));
    }
    int64_t reader() const { return pipe_ends[0]; }
    int64_t writer() const { return pipe_ends[1]; }
};
