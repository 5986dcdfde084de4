// The address 0 in every address parameter of every binding, decided once in one table.
//
// Where the runtime would read or write through the address and C gives a null pointer no
// meaning of its own, 0 answers the function's failure value with EINVAL before anything is
// called (several of these used to fault, or to reach the system and answer EFAULT). Where
// C gives null a meaning, that meaning holds and the call is made. A region of no bytes is
// never read or written, so a count of 0 with the address 0 goes on to the call as well.
// A binding added later with an address parameter gets a row here.
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "socket_test_util.h"
#include "tests/support/temp_folder.h"

namespace {

// errno before every call; a row that expects it afterwards says the call kept it.
constexpr int kUntouched = 4321;
// A row whose call is made, and whose errno is the system's business (a lookup may set it
// on its way to success, perror's message for an unknown number sets it).
constexpr int kAnyErrno = -1;
// The answer of a row whose meaning gives an address or a time: any integer but 0.
const std::string kNonZero = "<non-zero>";

struct Row {
    const char* binding;
    // The argument, counted from 1, that is the address 0 this row decides.
    int position;
    std::vector<TermRef> args;
    std::string answer;
    int error;
    // Frees what a row's answer holds, given the answer's value.
    void (*release)(int64_t) = nullptr;
};

std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

// The answer text of an integer result.
std::string number(int64_t v) {
    return text_of(integer(v));
}

void free_block(int64_t address) {
    std::free(reinterpret_cast<void*>(address));
}

TEST(NullAddresses, EveryBindingDecidedByOneRule) {
    test_support::TempFolder dir("null");
    TermRef path = raw(dir.path + "/kept");
    std::FILE* kept = std::fopen((dir.path + "/kept").c_str(), "w");
    ASSERT_NE(kept, nullptr);
    std::fclose(kept);

    TermRef f = call_builtin("tmpfile", {});
    ASSERT_NE(text_of(f), "0");
    RefusalDescriptors net;

    char buffer[64] = {};
    char m[8] = "abc";
    char host[64] = {};
    char service[8] = {};
    int32_t cell = 16;
    unsigned char hints[48] = {};
    void* lists[3] = {};
    unsigned char address_bytes[16] = {127, 0, 0, 1};
    sockaddr_in record = loopback_record(7);
    int32_t broken_down[9] = {0, 0, 0, 1, 0, 100, 0, 0, 0};
    static const char dotted[] = "127.0.0.1";
    static const char seven[] = "7";
    char words[] = "a,b";
    char more_words[] = "b,c";
    char* position = more_words;
    // strtok goes on from the first token of `words`.
    ASSERT_NE(text_of(call_builtin("strtok", {address_of(words), raw(",")})), "0");

    const std::string zero_real = text_of(real(0.0));
    const std::string refused_lookup = number(EAI_SYSTEM);
    const std::string cannot_compare = "2147483647";
    // clang-format off
    std::vector<Row> rows = {
        // Memory blocks and number texts.
        {"atof", 1, {integer(0)}, zero_real, EINVAL},
        {"atoi", 1, {integer(0)}, "0", EINVAL},
        {"atol", 1, {integer(0)}, "0", EINVAL},
        {"bzero", 1, {integer(0), integer(4)}, "I", EINVAL},
        {"bzero", 1, {integer(0), integer(0)}, "I", kUntouched},
        {"free", 1, {integer(0)}, "I", kUntouched},
        {"memchr", 1, {integer(0), integer('a'), integer(4)}, "0", EINVAL},
        {"memcmp", 1, {integer(0), address_of(m), integer(4)}, cannot_compare, EINVAL},
        {"memcmp", 2, {address_of(m), integer(0), integer(4)}, cannot_compare, EINVAL},
        {"memcpy", 1, {integer(0), address_of(m), integer(4)}, "0", EINVAL},
        {"memcpy", 2, {address_of(buffer), integer(0), integer(4)}, "0", EINVAL},
        {"memcpy", 1, {integer(0), integer(0), integer(0)}, "0", kUntouched},
        {"memmove", 1, {integer(0), address_of(m), integer(4)}, "0", EINVAL},
        {"memmove", 2, {address_of(buffer), integer(0), integer(4)}, "0", EINVAL},
        {"memset", 1, {integer(0), integer('a'), integer(4)}, "0", EINVAL},
        {"realloc", 1, {integer(0), integer(16)}, kNonZero, kUntouched, free_block},
        // Directory listing: its own answers for no path and no stream.
        {"opendir", 1, {integer(0)}, "0", ENOENT},
        {"readdir", 1, {integer(0)}, "0", EBADF},
        {"closedir", 1, {integer(0)}, "01", EBADF},
        // Descriptors.
        {"read", 2, {integer(net.reader()), integer(0), integer(5)}, "01", EINVAL},
        {"read", 2, {integer(net.reader()), integer(0), integer(0)}, "0", kUntouched},
        {"write", 2, {integer(net.writer()), integer(0), integer(5)}, "01", EINVAL},
        {"write", 2, {integer(net.writer()), integer(0), integer(0)}, "0", kUntouched},
        // Mathematics.
        {"frexp", 2, {real(8.0), integer(0)}, zero_real, EINVAL},
        {"modf", 2, {real(1.0), integer(0)}, zero_real, EINVAL},
        // Names and addresses: no node, no service and no hints are the lookup's own.
        {"getaddrinfo", 1, {integer(0), address_of(seven), integer(0), address_of(&lists[0])},
         "0", kAnyErrno},
        {"getaddrinfo", 2, {address_of(dotted), integer(0), address_of(hints),
                            address_of(&lists[1])}, "0", kAnyErrno},
        {"getaddrinfo", 3, {address_of(dotted), address_of(seven), integer(0),
                            address_of(&lists[2])}, "0", kAnyErrno},
        {"getaddrinfo", 4, {address_of(dotted), integer(0), integer(0), integer(0)},
         refused_lookup, EINVAL},
        // Naming neither a node nor a service is refused before the cell is looked at.
        {"getaddrinfo", 1, {integer(0), integer(0), integer(0), integer(0)}, number(EAI_NONAME),
         kUntouched},
        {"freeaddrinfo", 1, {integer(0)}, "I", kUntouched},
        {"getnameinfo", 1, {integer(0), integer(16), address_of(buffer), integer(64),
                            address_of(m), integer(8), integer(0x0a)}, refused_lookup, EINVAL},
        // No host buffer, or no service buffer, asks for no name of that kind.
        {"getnameinfo", 3, {address_of(&record), integer(16), integer(0), integer(64),
                            address_of(service), integer(8), integer(0x0a)}, "0", kAnyErrno},
        {"getnameinfo", 5, {address_of(&record), integer(16), address_of(host), integer(64),
                            integer(0), integer(8), integer(0x0a)}, "0", kAnyErrno},
        {"gethostname", 1, {integer(0), integer(10)}, "01", EINVAL},
        // Even a size of no bytes: glibc declares the name never null.
        {"gethostname", 1, {integer(0), integer(0)}, "01", EINVAL},
        {"inet_ntop", 2, {integer(2), integer(0), address_of(buffer), integer(16)}, "0", EINVAL},
        {"inet_ntop", 3, {integer(2), address_of(address_bytes), integer(0), integer(16)}, "0",
         EINVAL},
        {"inet_ntop", 3, {integer(2), address_of(address_bytes), integer(0), integer(0)}, "0",
         ENOSPC},
        {"inet_pton", 2, {integer(2), integer(0), address_of(buffer)}, "01", EINVAL},
        {"inet_pton", 3, {integer(2), address_of(dotted), integer(0)}, "01", EINVAL},
        // Process control: no command asks whether there is a command processor.
        {"getenv", 1, {integer(0)}, "0", EINVAL},
        {"system", 1, {integer(0)}, "1", kUntouched},
        // Sockets: no peer record on accept and no destination on sendto keep their meaning.
        {"bind", 2, {integer(net.fresh), integer(0), integer(16)}, "01", EINVAL},
        {"connect", 2, {integer(net.fresh), integer(0), integer(16)}, "01", EINVAL},
        {"accept", 2, {integer(net.listener), integer(0), integer(0)}, "01", EAGAIN},
        {"accept", 3, {integer(net.listener), address_of(&record), integer(0)}, "01", EINVAL},
        {"getpeername", 2, {integer(net.udp.socket), integer(0), address_of(&cell)}, "01", EINVAL},
        {"getpeername", 3, {integer(net.udp.socket), address_of(&record), integer(0)}, "01",
         EINVAL},
        {"setsockopt", 4, {integer(net.udp.socket), integer(0xffff), integer(4), integer(0),
                           integer(4)}, "01", EINVAL},
        {"fd_set", 2, {integer(7), integer(0)}, "I", EINVAL},
        {"send", 2, {integer(net.looped.socket), integer(0), integer(5), integer(0)}, "01", EINVAL},
        {"send", 2, {integer(net.looped.socket), integer(0), integer(0), integer(0)}, "0",
         kUntouched},
        {"sendto", 2, {integer(net.udp.socket), integer(0), integer(5), integer(0),
                       address_of(&net.udp.address), integer(16)}, "01", EINVAL},
        {"sendto", 5, {integer(net.looped.socket), raw("x"), integer(1), integer(0), integer(0),
                       integer(0)}, "1", kUntouched},
        {"recv", 2, {integer(net.idle), integer(0), integer(5), integer(0)}, "01", EINVAL},
        {"recv", 2, {integer(net.idle), integer(0), integer(0), integer(0)}, "01", EAGAIN},
        {"recvfrom", 2, {integer(net.idle), integer(0), integer(5), integer(0), integer(0),
                         integer(0)}, "01", EINVAL},
        {"recvfrom", 5, {integer(net.idle), address_of(buffer), integer(5), integer(0), integer(0),
                         integer(0)}, "01", EAGAIN},
        {"recvfrom", 6, {integer(net.idle), address_of(buffer), integer(5), integer(0),
                         address_of(&record), integer(0)}, "01", EINVAL},
        // Streams and files: fflush of no stream flushes them all, setbuf of no buffer makes
        // the stream unbuffered, tmpnam of no buffer uses its own, perror of no message
        // writes errno's message alone.
        {"clearerr", 1, {integer(0)}, "I", EINVAL},
        {"rewind", 1, {integer(0)}, "I", EINVAL},
        {"fclose", 1, {integer(0)}, "01", EINVAL},
        {"feof", 1, {integer(0)}, "0", EINVAL},
        {"ferror", 1, {integer(0)}, "0", EINVAL},
        {"fflush", 1, {integer(0)}, "0", kUntouched},
        {"fgetc", 1, {integer(0)}, "01", EINVAL},
        {"getc", 1, {integer(0)}, "01", EINVAL},
        {"fileno", 1, {integer(0)}, "01", EINVAL},
        {"ftell", 1, {integer(0)}, "01", EINVAL},
        {"fdopen", 2, {integer(1), integer(0)}, "0", EINVAL},
        {"fopen", 1, {integer(0), raw("r")}, "0", EINVAL},
        {"fopen", 2, {path, integer(0)}, "0", EINVAL},
        {"fgetpos", 1, {integer(0), address_of(buffer)}, "01", EINVAL},
        {"fgetpos", 2, {f, integer(0)}, "01", EINVAL},
        {"fsetpos", 1, {integer(0), address_of(buffer)}, "01", EINVAL},
        {"fsetpos", 2, {f, integer(0)}, "01", EINVAL},
        {"fgets", 1, {integer(0), integer(8), f}, "0", EINVAL},
        {"fgets", 1, {integer(0), integer(0), f}, "0", kAnyErrno},
        {"fgets", 3, {address_of(buffer), integer(8), integer(0)}, "0", EINVAL},
        {"fputc", 2, {integer('a'), integer(0)}, "01", EINVAL},
        {"putc", 2, {integer('a'), integer(0)}, "01", EINVAL},
        {"ungetc", 2, {integer('a'), integer(0)}, "01", EINVAL},
        {"fputs", 1, {integer(0), f}, "01", EINVAL},
        {"fputs", 2, {address_of(m), integer(0)}, "01", EINVAL},
        {"fread", 1, {integer(0), integer(1), integer(8), f}, "0", EINVAL},
        {"fread", 4, {address_of(buffer), integer(1), integer(8), integer(0)}, "0", EINVAL},
        {"fwrite", 1, {integer(0), integer(1), integer(8), f}, "0", EINVAL},
        {"fwrite", 1, {integer(0), integer(1), integer(0), f}, "0", kUntouched},
        {"fwrite", 4, {raw("x"), integer(1), integer(1), integer(0)}, "0", EINVAL},
        {"fseek", 1, {integer(0), integer(0), integer(0)}, "01", EINVAL},
        {"perror", 1, {integer(0)}, "I", kAnyErrno},
        {"puts", 1, {integer(0)}, "01", EINVAL},
        {"remove", 1, {integer(0)}, "01", EINVAL},
        {"rename", 1, {integer(0), path}, "01", EINVAL},
        {"rename", 2, {path, integer(0)}, "01", EINVAL},
        {"setbuf", 1, {integer(0), address_of(buffer)}, "I", EINVAL},
        {"setbuf", 2, {f, integer(0)}, "I", kUntouched},
        {"tmpnam", 1, {integer(0)}, kNonZero, kUntouched},
        // Strings: strtok and strtok_r of no text go on from where they stopped, and no end
        // cell asks for no end.
        {"strcasecmp", 1, {integer(0), raw("a")}, cannot_compare, EINVAL},
        {"strcasecmp", 2, {raw("a"), integer(0)}, cannot_compare, EINVAL},
        {"strcmp", 1, {integer(0), raw("a")}, cannot_compare, EINVAL},
        {"strcmp", 2, {raw("a"), integer(0)}, cannot_compare, EINVAL},
        {"strncasecmp", 1, {integer(0), raw("a"), integer(1)}, cannot_compare, EINVAL},
        {"strncasecmp", 2, {raw("a"), integer(0), integer(1)}, cannot_compare, EINVAL},
        {"strncmp", 1, {integer(0), raw("a"), integer(1)}, cannot_compare, EINVAL},
        {"strncmp", 2, {raw("a"), integer(0), integer(1)}, cannot_compare, EINVAL},
        {"strcat", 1, {integer(0), raw("a")}, "0", EINVAL},
        {"strcat", 2, {address_of(buffer), integer(0)}, "0", EINVAL},
        {"strcpy", 1, {integer(0), raw("a")}, "0", EINVAL},
        {"strcpy", 2, {address_of(buffer), integer(0)}, "0", EINVAL},
        {"strncat", 1, {integer(0), raw("a"), integer(1)}, "0", EINVAL},
        {"strncat", 2, {address_of(buffer), integer(0), integer(1)}, "0", EINVAL},
        {"strncpy", 1, {integer(0), address_of(m), integer(1)}, "0", EINVAL},
        {"strncpy", 2, {address_of(buffer), integer(0), integer(1)}, "0", EINVAL},
        {"strchr", 1, {integer(0), integer('a')}, "0", EINVAL},
        {"strrchr", 1, {integer(0), integer('a')}, "0", EINVAL},
        {"strdup", 1, {integer(0)}, "0", EINVAL},
        {"strlen", 1, {integer(0)}, "0", EINVAL},
        {"strnlen", 1, {integer(0), integer(4)}, "0", EINVAL},
        {"strpbrk", 1, {integer(0), raw("a")}, "0", EINVAL},
        {"strpbrk", 2, {raw("a"), integer(0)}, "0", EINVAL},
        {"strspn", 1, {integer(0), raw("a")}, "0", EINVAL},
        {"strspn", 2, {raw("a"), integer(0)}, "0", EINVAL},
        {"strstr", 1, {integer(0), raw("a")}, "0", EINVAL},
        {"strstr", 2, {raw("a"), integer(0)}, "0", EINVAL},
        {"strtod", 1, {integer(0), integer(0)}, zero_real, EINVAL},
        {"strtod", 2, {raw("1.5"), integer(0)}, text_of(real(1.5)), kUntouched},
        {"strtol", 1, {integer(0), integer(0), integer(10)}, "0", EINVAL},
        {"strtol", 2, {raw("12"), integer(0), integer(10)}, "12", kUntouched},
        {"strtoul", 1, {integer(0), integer(0), integer(10)}, "0", EINVAL},
        {"strtoul", 2, {raw("12"), integer(0), integer(10)}, "12", kUntouched},
        {"strtok", 1, {integer(0), raw(",")}, kNonZero, kUntouched},
        {"strtok", 2, {address_of(m), integer(0)}, "0", EINVAL},
        {"strtok_r", 1, {integer(0), raw(","), address_of(&position)}, kNonZero, kUntouched},
        {"strtok_r", 2, {address_of(m), integer(0), address_of(&position)}, "0", EINVAL},
        {"strtok_r", 3, {address_of(m), raw(","), integer(0)}, "0", EINVAL},
        // Time: no destination for time asks only for the answer.
        {"asctime", 1, {integer(0)}, "0", EINVAL},
        {"ctime", 1, {integer(0)}, "0", EINVAL},
        {"gmtime", 1, {integer(0)}, "0", EINVAL},
        {"localtime", 1, {integer(0)}, "0", EINVAL},
        {"mktime", 1, {integer(0)}, "01", EINVAL},
        {"strftime", 1, {integer(0), integer(16), raw("%Y"), address_of(broken_down)}, "0",
         EINVAL},
        {"strftime", 1, {integer(0), integer(0), raw("%Y"), address_of(broken_down)}, "0",
         kAnyErrno},
        {"strftime", 3, {address_of(buffer), integer(16), integer(0), address_of(broken_down)},
         "0", EINVAL},
        {"strftime", 4, {address_of(buffer), integer(16), raw("%Y"), integer(0)}, "0", EINVAL},
        {"time", 1, {integer(0)}, kNonZero, kUntouched},
    };
    // clang-format on
    for (Row& row : rows) {
        std::string what = std::string(row.binding) + " argument " + std::to_string(row.position);
        ASSERT_EQ(text_of(row.args.at(size_t(row.position - 1))), "0") << what;
        errno = kUntouched;
        TermRef got = call_builtin(row.binding, std::move(row.args));
        int error = errno;
        if (row.answer == kNonZero) {
            EXPECT_NE(text_of(got), "0") << what;
            EXPECT_NE(text_of(got), "Z") << what;
        } else {
            EXPECT_EQ(text_of(got), row.answer) << what;
        }
        if (row.error != kAnyErrno) {
            EXPECT_EQ(error, row.error) << what;
        }
        if (row.release) row.release(int_of(got));
    }
    // Nothing was written through the addresses that were refused.
    EXPECT_STREQ(m, "abc");
    EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
    EXPECT_STREQ(host, "127.0.0.1");
    EXPECT_STREQ(service, "7");
    for (void* list : lists) {
        EXPECT_NE(list, nullptr);
        call_builtin("freeaddrinfo", {address_of(list)});
    }
    EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0");
}

}  // namespace
