// A count larger than the value given as a buffer, in every binding that reads a counted span
// from a text argument, decided once in one table.
//
// A raw value, a text or a text made of pieces given as the buffer holds its own bytes and the
// NUL that ends them. A count beyond those answers the function's failure value with EINVAL
// and nothing is written: fwrite, write, send and sendto used to read on into the memory
// after the value's cell and hand it to the file, the descriptor or the peer. The count is
// the whole request (fwrite's size times count, without overflow). A count within the value
// writes as before, and an integer address is passed on unchecked, as C passes it. The
// bindings whose text arguments are read up to their NUL (strncmp, strnlen, strncat, ...)
// never read past a value and take no row here. A binding added later that sends a counted
// span of a text argument gets a row here.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "socket_test_util.h"

namespace {

// errno before every call; a row that expects it afterwards says the call kept it.
constexpr int kUntouched = 4321;

// Where a row's bytes go, to be read back after the call.
enum class Sink { kStream, kPipe, kConnection, kDatagram };

struct Row {
    const char* binding;
    // The argument, counted from 1, that is the buffer this row decides.
    int position;
    std::vector<TermRef> args;
    std::string answer;
    int error;
    Sink sink;
    // Exactly what reached the sink.
    std::string written;
};

// Everything written to the stream so far, which is emptied for the next row.
std::string drain_stream(std::FILE* file) {
    std::fflush(file);
    std::string bytes;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(char(c));
    EXPECT_EQ(::ftruncate(::fileno(file), 0), 0);
    std::rewind(file);
    return bytes;
}

// The bytes waiting at a descriptor that never waits, once `expected` of them have come
// (5 seconds at most, for a connection's bytes on their way).
std::string drain_descriptor(int64_t descriptor, size_t expected) {
    std::string bytes;
    char buffer[512];
    while (true) {
        ssize_t n = ::read(int(descriptor), buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, size_t(n));
            continue;
        }
        pollfd wait{int(descriptor), POLLIN, 0};
        if (bytes.size() >= expected || ::poll(&wait, 1, 5000) != 1) return bytes;
    }
}

// The first text below is "[" + "abc" + "]": 5 bytes and a NUL; the raw value is 3 and a NUL.
TEST(ValueSpans, EveryBindingDecidedByOneRule) {
    TermRef f = call_builtin("tmpfile", {});
    ASSERT_NE(answer(f), "0");
    std::FILE* file = reinterpret_cast<std::FILE*>(intptr_t(int_of(f)));
    RefusalDescriptors net;
    never_waits(net.writer());
    TcpPair tcp;
    never_waits(tcp.server);
    UdpSocket to;
    never_waits(to.socket);
    const TermRef tcp_client = integer(tcp.client);
    const TermRef udp = integer(net.udp.socket);
    const TermRef destination = address_of(&to.address);
    const TermRef record_length = integer(sizeof to.address);

    static const char memory[] = "0123456789abcdef0123456789abcdef";
    const std::string nul(1, '\0');
    // 2^32: a size times count of 2^64 wraps to 0 in 64 bits.
    const TermRef two_to_32 = integer(int64_t(1) << 32);
    // The low 32 bits of 2^32 + 4 and 2^32 + 5, which is all that write and send receive.
    const TermRef low_four = integer((int64_t(1) << 32) + 4);
    const TermRef low_five = integer((int64_t(1) << 32) + 5);
    // clang-format off
    std::vector<Row> rows = {
        // fwrite: the request is size times count.
        {"fwrite", 1, {raw("abc"), integer(1), integer(4), f}, "4", kUntouched, Sink::kStream,
         "abc" + nul},
        {"fwrite", 1, {raw("abc"), integer(1), integer(5), f}, "0", EINVAL, Sink::kStream, ""},
        {"fwrite", 1, {raw("abc"), integer(1), integer(100), f}, "0", EINVAL, Sink::kStream, ""},
        {"fwrite", 1, {raw("abc"), integer(2), integer(2), f}, "2", kUntouched, Sink::kStream,
         "abc" + nul},
        {"fwrite", 1, {raw("abc"), integer(4), integer(2), f}, "0", EINVAL, Sink::kStream, ""},
        {"fwrite", 1, {raw("abc"), two_to_32, two_to_32, f}, "0", EINVAL, Sink::kStream, ""},
        {"fwrite", 1, {raw("abc"), integer(1), two_to_32, f}, "0", EINVAL, Sink::kStream, ""},
        {"fwrite", 1, {text("abc"), integer(1), integer(6), f}, "6", kUntouched, Sink::kStream,
         "[abc]" + nul},
        {"fwrite", 1, {text("abc"), integer(1), integer(7), f}, "0", EINVAL, Sink::kStream, ""},
        {"fwrite", 1, {text("abc"), integer(100), integer(1), f}, "0", EINVAL, Sink::kStream, ""},
        // A size of 0 asks for no bytes, whatever the count.
        {"fwrite", 1, {raw("abc"), integer(0), two_to_32, f}, "0", kUntouched, Sink::kStream, ""},
        // The empty raw value holds its NUL only.
        {"fwrite", 1, {raw(""), integer(1), integer(1), f}, "1", kUntouched, Sink::kStream, nul},
        {"fwrite", 1, {raw(""), integer(1), integer(2), f}, "0", EINVAL, Sink::kStream, ""},
        // A text made of pieces is joined first: "[ab[c]]" and its NUL.
        {"fwrite", 1, {term_new_pair(text("ab"), text("c")), integer(1), integer(8), f}, "8",
         kUntouched, Sink::kStream, "[ab[c]]" + nul},
        {"fwrite", 1, {term_new_pair(text("ab"), text("c")), integer(1), integer(9), f}, "0",
         EINVAL, Sink::kStream, ""},
        // An integer address is the program's own memory, read as far as the count says.
        {"fwrite", 1, {address_of(memory), integer(1), integer(20), f}, "20", kUntouched,
         Sink::kStream, std::string(memory, 20)},
        // write: the count is the low 32 bits.
        {"write", 2, {integer(net.writer()), raw("ab"), integer(3)}, "3", kUntouched,
         Sink::kPipe, "ab" + nul},
        {"write", 2, {integer(net.writer()), raw("abc"), integer(100)}, "01", EINVAL,
         Sink::kPipe, ""},
        {"write", 2, {integer(net.writer()), text("ab"), integer(4)}, "4", kUntouched,
         Sink::kPipe, "[ab]"},
        {"write", 2, {integer(net.writer()), text("ab"), integer(6)}, "01", EINVAL, Sink::kPipe,
         ""},
        {"write", 2, {integer(net.writer()), raw("abc"), low_four}, "4", kUntouched, Sink::kPipe,
         "abc" + nul},
        {"write", 2, {integer(net.writer()), raw("abc"), low_five}, "01", EINVAL, Sink::kPipe,
         ""},
        {"write", 2, {integer(net.writer()), term_new_pair(text("ab"), text("c")), integer(9)},
         "01", EINVAL, Sink::kPipe, ""},
        {"write", 2, {integer(net.writer()), address_of(memory), integer(10)}, "10", kUntouched,
         Sink::kPipe, std::string(memory, 10)},
        // send, on a TCP connection.
        {"send", 2, {tcp_client, raw("abc"), integer(4), integer(0)}, "4", kUntouched,
         Sink::kConnection, "abc" + nul},
        {"send", 2, {tcp_client, raw("abc"), integer(200), integer(0)}, "01", EINVAL,
         Sink::kConnection, ""},
        {"send", 2, {tcp_client, text("abc"), integer(7), integer(0)}, "01", EINVAL,
         Sink::kConnection, ""},
        {"send", 2, {tcp_client, raw("abc"), low_five, integer(0)}, "01", EINVAL,
         Sink::kConnection, ""},
        {"send", 2, {tcp_client, address_of(memory), integer(12), integer(0)}, "12", kUntouched,
         Sink::kConnection, std::string(memory, 12)},
        // sendto: one datagram, or none.
        {"sendto", 2, {udp, raw("abc"), integer(3), integer(0), destination, record_length},
         "3", kUntouched, Sink::kDatagram, "abc"},
        {"sendto", 2, {udp, raw("abc"), integer(100), integer(0), destination, record_length},
         "01", EINVAL, Sink::kDatagram, ""},
        {"sendto", 2, {udp, text("abc"), integer(6), integer(0), destination, record_length},
         "6", kUntouched, Sink::kDatagram, "[abc]" + nul},
        {"sendto", 2, {udp, text("abc"), integer(7), integer(0), destination, record_length},
         "01", EINVAL, Sink::kDatagram, ""},
        {"sendto", 2, {udp, address_of(memory), integer(32), integer(0), destination,
                       record_length}, "32", kUntouched, Sink::kDatagram, memory},
    };
    // clang-format on
    for (Row& row : rows) {
        std::string what = std::string(row.binding) + " argument " + std::to_string(row.position) +
                           " answering " + row.answer;
        errno = kUntouched;
        TermRef got = call_builtin(row.binding, std::move(row.args));
        int error = errno;
        EXPECT_EQ(answer(got), row.answer) << what;
        EXPECT_EQ(error, row.error) << what;
        std::string written;
        switch (row.sink) {
            case Sink::kStream: written = drain_stream(file); break;
            case Sink::kPipe: written = drain_descriptor(net.reader(), row.written.size()); break;
            case Sink::kConnection:
                written = drain_descriptor(tcp.server, row.written.size());
                break;
            case Sink::kDatagram: written = waiting_bytes(to.socket); break;
        }
        EXPECT_EQ(written, row.written) << what;
    }
    EXPECT_EQ(answer(call_builtin("fclose", {f})), "0");
}

}  // namespace
