// The joined table of builtins in the registry: every name with its arity, filling and refilling.
#include "builtins/table.h"

#include "engine/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One arity with the names that share it, so that the number is written once for the whole group.
struct ArityGroup {
    int arity;
    std::vector<std::string> names;
};

// The published arities, grouped by number of arguments.
const std::vector<ArityGroup>& published_arities() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. A builtin that is added, removed or given another arity must be changed here too,
    // along with the totals of 253 in the tests below.
    static const std::vector<ArityGroup> groups = {
        {0, {"abort",      "addrinfo",     "af_unspec", "ai_passive",  "dirent",   "eacces",
             "ebadf",      "econnaborted", "efault",    "eintr",       "einval",   "eio",
             "emfile",     "enfile",       "enodev",    "enomem",      "enotsock", "enxio",
             "eopnotsupp", "eoverflow",    "errno",     "ewouldblock", "getchar",  "rand",
             "rand_max",   "sock_stream",  "stderr",    "stdout",      "time_t",   "tmpfile"}},
        {1, {"abs",      "acos",         "asctime",     "asin",         "assert",    "atan",
             "atof",     "atoi",         "atol",        "buck",         "cape",      "ceil",
             "clearerr", "closedir",     "closesocket", "cos",          "cosh",      "ctime",
             "erf",      "erfc",         "exit",        "exp",          "fabs",      "fclose",
             "feof",     "ferror",       "fflush",      "fgetc",        "fileno",    "floor",
             "free",     "freeaddrinfo", "ftell",       "gai_strerror", "getc",      "getenv",
             "gmtime",   "htonl",        "htons",       "init",         "isalnum",   "isalpha",
             "isascii",  "isblank",      "isdigit",     "isgraph",      "islower",   "isprint",
             "ispunct",  "isspace",      "isupper",     "labs",         "leaf",      "leak",
             "left",     "lisp",         "lits",        "load",         "localtime", "log",
             "lots",     "malloc",       "mktime",      "ntohl",        "ntohs",     "opendir",
             "perror",   "putchar",      "puts",        "raise",        "rank",      "readdir",
             "real",     "refh",         "refi",        "refj",         "refk",      "remove",
             "rewind",   "rght",         "road",        "sin",          "sinh",      "sqrt",
             "srand",    "strdup",       "strerror",    "strlen",       "system",    "tan",
             "tanh",     "tern",         "time",        "tmpnam",       "toascii",   "tolower",
             "toupper",  "type",         "wave",        "zits"}},
        {2, {"bzero",    "calloc",  "cent",     "cmpr",        "copy",   "dash",      "diff",
             "difftime", "fd_set",  "fdopen",   "fgetpos",     "fmod",   "fopen",     "fputc",
             "fputs",    "frexp",   "fsetpos",  "gethostname", "gteq",   "hypot",     "ldexp",
             "less",     "listen",  "look",     "modf",        "mult",   "nextafter", "over",
             "plus",     "post",    "pow",      "powa",        "putc",   "raws",      "realloc",
             "rech",     "reci",    "recj",     "reck",        "redh",   "redi",      "redj",
             "redk",     "refl",    "refm",     "refn",        "refo",   "relh",      "reli",
             "relj",     "relk",    "remh",     "remi",        "remj",   "remk",      "rename",
             "same",     "setbuf",  "shutdown", "strcasecmp",  "strcat", "strchr",    "strcmp",
             "strcpy",   "strnlen", "strpbrk",  "strrchr",     "strspn", "strstr",    "strtod",
             "strtok",   "ungetc"}},
        {3, {"accept",    "bind",   "connect", "cork",        "fgets",   "fseek",   "getpeername",
             "inet_pton", "memchr", "memcmp",  "memcpy",      "memmove", "memset",  "read",
             "recl",      "recm",   "recn",    "reco",        "redl",    "redm",    "redn",
             "redo",      "rell",   "relm",    "reln",        "relo",    "reml",    "remm",
             "remn",      "remo",   "socket",  "strncasecmp", "strncat", "strncmp", "strncpy",
             "strtok_r",  "strtol", "strtoul", "trim",        "write"}},
        {4, {"fread", "fwrite", "getaddrinfo", "inet_ntop", "recv", "send", "strftime"}},
        {5, {"setsockopt"}},
        {6, {"recvfrom", "sendto"}},
        {7, {"getnameinfo"}},
    };
    return groups;
}

// Checks the registry against the list in both directions: each listed name must be present with
// its arity and a function, and the sizes must agree. It returns void because ASSERT_NE needs
// that; a missing name ends this helper but not the test that called it.
void expect_full_registry() {
    const BuiltinRegistry& registry = builtin_registry_init();
    size_t expected = 0;
    for (const ArityGroup& group : published_arities()) {
        for (const std::string& name : group.names) {
            auto it = registry.find(name);
            // Must stop here on a missing name, since the next lines read through the iterator.
            ASSERT_NE(it, registry.end()) << name;
            EXPECT_EQ(it->second.arity, group.arity) << name;
            EXPECT_NE(it->second.function, nullptr) << name;
        }
        expected += group.names.size();
    }
    // Checks the list itself: 30 + 100 + 72 + 40 + 7 + 1 + 2 + 1 = 253 for arities 0 to 7. Without
    // it, a name dropped from both the list and the registry would go unnoticed.
    EXPECT_EQ(expected, 253u);
    // The loop found each listed name, so a larger registry means it holds a name the list lacks.
    // A name listed twice would raise the expected count but not the registry's size.
    EXPECT_EQ(registry.size(), expected);
}

TEST(RegistryTest, HoldsEveryBuiltinWithItsArity) {
    expect_full_registry();
    // A second call inserts nothing.
    expect_full_registry();
    // Counts the rows apart from the registry. Two rows with one name would add two here but only
    // one entry there.
    EXPECT_EQ(builtins_rows().size(), 253u);
}

TEST(RegistryTest, RefillsAfterBeingEmptied) {
    // The call gives a reference to the shared registry, so clear empties the one that other tests
    // use as well. The next call must notice that it is empty and fill it again.
    builtin_registry_init().clear();
    EXPECT_EQ(builtin_registry_init().size(), 253u);
    builtin_registry_init().clear();
    // After the second clearing the whole content is checked, not just the size. This also leaves
    // the registry full for the tests that follow.
    expect_full_registry();
}

TEST(RegistryTest, LooksUpExactNamesOnly) {
    const BuiltinRegistry& registry = builtin_registry_init();
    // Near misses of real names: other case, a letter, space or underscore too many, and "a",
    // which only begins names such as "abs". The empty name must not match either. count looks a
    // name up without inserting it, so the probes leave the registry as it was.
    for (const char* name : {"", "Plus", "PLUS", "pluss", "plus ", "strlen_", "a"})
        EXPECT_EQ(registry.count(name), 0u) << name;
}

TEST(RegistryTest, SockStreamSharesTheImplementationOfAiPassive) {
    const BuiltinRegistry& registry = builtin_registry_init();
    // Compares the function pointers, so two separate functions with equal answers would fail. One
    // function can serve both names because neither takes an argument and both constants are 1 on
    // common Linux targets. at throws if a name is missing, which fails the test.
    EXPECT_EQ(registry.at("sock_stream").function, registry.at("ai_passive").function);
    EXPECT_EQ(registry.at("sock_stream").arity, 0);
}

}  // namespace
