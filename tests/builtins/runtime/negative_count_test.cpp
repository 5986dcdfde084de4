// A negative count in every count parameter of every binding, decided once in one table.
//
// Where a parameter is a count or size of bytes that the runtime would read or write, a
// negative value answers the function's failure value with EINVAL before anything is called
// (memset, memcpy, memmove and strncpy used to fault on it, and the others to pass it on as
// a huge size, reading or writing as far as they happened to go). A 32-bit count is negative
// when its low 32 bits are, a 64-bit one when its whole value is. Where a binding answers a
// negative count in its own way ("Z" for bzero, fwrite and post; ENOMEM for the
// allocations), that answer holds. A count of 0 is no negative count: it goes on to the
// call. A binding added later with a count parameter gets a row here.
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "socket_test_util.h"

namespace {

// errno before every call; a row that expects it afterwards says the call kept it.
constexpr int kUntouched = 4321;

struct Row {
    const char* binding;
    // The argument, counted from 1, that is the count this row decides; for a count the
    // program passes in a 32-bit cell, the argument that is the cell's address.
    int position;
    std::vector<TermRef> args;
    std::string answer;
    int error;
    bool in_cell = false;
};

// The address an integer answer or argument stands for.
void* address_pointer(const TermRef& t) {
    return reinterpret_cast<void*>(intptr_t(int_of(t)));
}

// The address of a block as the answer of a binding that answers it.
std::string address_text(const void* p) {
    return answer(address_of(p));
}

// True when the count is negative as a 64-bit count or in its low 32 bits.
bool is_negative_count(const TermRef& count) {
    std::string t = answer(count);
    if (t.size() > 1 && t[0] == '0') return true;
    uint64_t v = std::stoull(t);
    return int64_t(v) < 0 || int32_t(uint32_t(v)) < 0;
}

TEST(NegativeCounts, EveryBindingDecidedByOneRule) {
    // A stream with a few bytes to read, so that a count that reaches the runtime reads.
    TermRef f = call_builtin("tmpfile", {});
    ASSERT_NE(answer(f), "0");
    std::FILE* file = static_cast<std::FILE*>(address_pointer(f));
    ASSERT_GE(std::fputs("line\nmore\n", file), 0);
    std::rewind(file);
    RefusalDescriptors net;

    char block[256] = {};
    char m[8] = "abc";
    char host[64] = {};
    char service[8] = {};
    int32_t negative_room = -1;
    int32_t one = 1;
    unsigned char address_bytes[16] = {127, 0, 0, 1};
    sockaddr_in record = loopback_record(7);
    int32_t broken_down[9] = {0, 0, 0, 1, 0, 100, 0, 0, 0};

    const std::string cannot_compare = "2147483647";
    const std::string refused_lookup = answer(integer(EAI_SYSTEM));
    // -1 in the low 32 bits of a 32-bit count.
    const int64_t low_minus_one = (int64_t(1) << 32) - 1;
    // clang-format off
    std::vector<Row> rows = {
        // Memory blocks: the allocations answer no block for a size no heap can give.
        {"memset", 3, {address_of(block), integer('a'), integer(-1)}, "0", EINVAL},
        {"memset", 3, {address_of(block), integer('a'), integer(INT64_MIN)}, "0", EINVAL},
        // 2^64 - 1 is -1 as the runtime receives a 64-bit count.
        {"memset", 3, {address_of(block), integer('a'), term_from_uint64(UINT64_MAX)}, "0",
         EINVAL},
        {"memcpy", 3, {address_of(block), address_of(block + 128), integer(-1)}, "0", EINVAL},
        {"memmove", 3, {address_of(block), address_of(block + 128), integer(-1)}, "0", EINVAL},
        {"memchr", 3, {address_of(block), integer(0), integer(-1)}, "0", EINVAL},
        {"memcmp", 3, {address_of(block), address_of(m), integer(-1)}, cannot_compare, EINVAL},
        {"bzero", 2, {address_of(block), integer(-1)}, "Z", kUntouched},
        {"malloc", 1, {integer(-1)}, "0", ENOMEM},
        {"calloc", 1, {integer(-1), integer(16)}, "0", ENOMEM},
        {"calloc", 2, {integer(16), integer(-1)}, "0", ENOMEM},
        {"realloc", 2, {integer(0), integer(-1)}, "0", ENOMEM},
        // The process memory's own builtin.
        {"post", 2, {address_of(block), integer(-1)}, "Z", kUntouched},
        // Strings.
        {"strncasecmp", 3, {raw("abc"), raw("abd"), integer(-1)}, cannot_compare, EINVAL},
        {"strncmp", 3, {raw("abc"), raw("abd"), integer(-1)}, cannot_compare, EINVAL},
        {"strncat", 3, {address_of(block), raw("abc"), integer(-1)}, "0", EINVAL},
        {"strncpy", 3, {address_of(block), address_of(m), integer(-1)}, "0", EINVAL},
        {"strnlen", 2, {raw("abc"), integer(-1)}, "0", EINVAL},
        // Streams and descriptors.
        {"fgets", 2, {address_of(block), integer(-1), f}, "0", EINVAL},
        {"fgets", 2, {address_of(block), integer(low_minus_one), f}, "0", EINVAL},
        {"fread", 2, {address_of(block), integer(-1), integer(1), f}, "0", EINVAL},
        {"fread", 3, {address_of(block), integer(1), integer(-1), f}, "0", EINVAL},
        // Even beside a size of 0, which would read nothing.
        {"fread", 3, {address_of(block), integer(0), integer(-1), f}, "0", EINVAL},
        {"fwrite", 2, {raw("x"), integer(-1), integer(1), f}, "Z", kUntouched},
        {"fwrite", 3, {raw("x"), integer(1), integer(-1), f}, "Z", kUntouched},
        // A natural that the runtime receives as -1.
        {"fwrite", 2, {raw("x"), term_from_uint64(UINT64_MAX), integer(1), f}, "0", EINVAL},
        {"fwrite", 3, {raw("x"), integer(1), term_from_uint64(UINT64_MAX), f}, "0", EINVAL},
        {"read", 3, {integer(net.reader()), address_of(block), integer(-1)}, "01", EINVAL},
        {"write", 3, {integer(net.writer()), raw("x"), integer(-1)}, "01", EINVAL},
        {"write", 3, {integer(net.writer()), raw("x"), integer(low_minus_one)}, "01", EINVAL},
        // Time.
        {"strftime", 2, {address_of(block), integer(-1), raw("%Y"), address_of(broken_down)},
         "0", EINVAL},
        // Sockets: the lengths of address records and option values are counts the system
        // reads, and so are the rooms that programs pass in length cells.
        {"bind", 3, {integer(net.fresh), address_of(&record), integer(-1)}, "01", EINVAL},
        {"connect", 3, {integer(net.fresh), address_of(&record), integer(-1)}, "01", EINVAL},
        {"setsockopt", 5, {integer(net.udp.socket), integer(0xffff), integer(4), address_of(&one),
                           integer(-1)}, "01", EINVAL},
        {"setsockopt", 5, {integer(net.udp.socket), integer(0xffff), integer(0x1006),
                           address_of(&one), integer(-1)}, "01", EINVAL},
        {"accept", 3, {integer(net.listener), address_of(&record), address_of(&negative_room)},
         "01", EINVAL, true},
        {"getpeername", 3, {integer(net.looped.socket), address_of(&record),
                            address_of(&negative_room)}, "01", EINVAL, true},
        {"send", 3, {integer(net.looped.socket), raw("x"), integer(-1), integer(0)}, "01", EINVAL},
        {"sendto", 3, {integer(net.looped.socket), raw("x"), integer(-1), integer(0), integer(0),
                       integer(0)}, "01", EINVAL},
        {"sendto", 6, {integer(net.udp.socket), raw("x"), integer(1), integer(0),
                       address_of(&net.udp.address), integer(-1)}, "01", EINVAL},
        // Even beside no destination record, which would be sent without one.
        {"sendto", 6, {integer(net.looped.socket), raw("x"), integer(1), integer(0), integer(0),
                       integer(-1)}, "01", EINVAL},
        {"recv", 3, {integer(net.idle), address_of(block), integer(-1), integer(0)}, "01", EINVAL},
        {"recvfrom", 3, {integer(net.idle), address_of(block), integer(-1), integer(0), integer(0),
                         integer(0)}, "01", EINVAL},
        {"recvfrom", 6, {integer(net.idle), address_of(block), integer(8), integer(0),
                         address_of(&record), address_of(&negative_room)}, "01", EINVAL, true},
        // Names and addresses.
        {"getnameinfo", 2, {address_of(&record), integer(-1), address_of(host), integer(64),
                            address_of(service), integer(8), integer(0x0a)}, refused_lookup,
         EINVAL},
        {"getnameinfo", 4, {address_of(&record), integer(16), address_of(host), integer(-1),
                            address_of(service), integer(8), integer(0x0a)}, refused_lookup,
         EINVAL},
        {"getnameinfo", 6, {address_of(&record), integer(16), address_of(host), integer(64),
                            address_of(service), integer(-1), integer(0x0a)}, refused_lookup,
         EINVAL},
        {"gethostname", 2, {address_of(host), integer(-1)}, "01", EINVAL},
        {"inet_ntop", 4, {integer(2), address_of(address_bytes), address_of(block),
                          integer(-1)}, "0", EINVAL},
    };
    // A count of 0 goes on to the call, which answers it as C does.
    std::vector<Row> zero_rows = {
        {"memchr", 3, {address_of(block), integer(0), integer(0)}, "0", kUntouched},
        {"memcmp", 3, {address_of(block), address_of(m), integer(0)}, "0", kUntouched},
        {"strncmp", 3, {raw("abc"), raw("abd"), integer(0)}, "0", kUntouched},
        {"strnlen", 2, {raw("abc"), integer(0)}, "0", kUntouched},
        {"fgets", 2, {address_of(block), integer(0), f}, "0", kUntouched},
        {"strftime", 2, {address_of(block), integer(0), raw("%Y"), address_of(broken_down)},
         "0", kUntouched},
        {"inet_ntop", 4, {integer(2), address_of(address_bytes), address_of(block),
                          integer(0)}, "0", ENOSPC},
        {"memset", 3, {address_of(block), integer('a'), integer(0)}, address_text(block),
         kUntouched},
    };
    // clang-format on
    for (std::vector<Row>* table : {&rows, &zero_rows}) {
        for (Row& row : *table) {
            std::string what =
                std::string(row.binding) + " argument " + std::to_string(row.position);
            const TermRef& count = row.args.at(size_t(row.position - 1));
            if (row.in_cell) {
                EXPECT_LT(*static_cast<const int32_t*>(address_pointer(count)), 0) << what;
            } else if (table == &rows) {
                EXPECT_TRUE(is_negative_count(count)) << what;
            } else {
                EXPECT_EQ(answer(count), "0") << what;
            }
            errno = kUntouched;
            TermRef got = call_builtin(row.binding, std::move(row.args));
            int error = errno;
            EXPECT_EQ(answer(got), row.answer) << what;
            EXPECT_EQ(error, row.error) << what;
        }
    }
    // Nothing was written, read or sent where a count was refused.
    EXPECT_EQ(std::string(block, sizeof block), std::string(sizeof block, '\0'));
    EXPECT_STREQ(m, "abc");
    EXPECT_EQ(std::string(host), "");
    EXPECT_EQ(std::string(service), "");
    EXPECT_EQ(waiting_bytes(net.looped.socket), "");
    EXPECT_EQ(std::ftell(file), 0);
    EXPECT_EQ(answer(call_builtin("fclose", {f})), "0");
}

}  // namespace
