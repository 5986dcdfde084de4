// The process, environment, random-number and errno bindings, called through the registry.
#include <cerrno>
#include <string>

#include "binding_test_util.h"

namespace {

std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

TEST(ProcessBindings, ErrnoConstantsAreLinuxNumbers) {
    struct Case {
        const char* name;
        int value;
    };
    const Case cases[] = {
        {"eintr", 4},     {"eio", 5},         {"enxio", 6},      {"ebadf", 9},
        {"enomem", 12},   {"eacces", 13},     {"efault", 14},    {"enodev", 19},
        {"einval", 22},   {"enfile", 23},     {"emfile", 24},    {"econnaborted", 103},
        {"enotsock", 88}, {"eopnotsupp", 95}, {"eoverflow", 75}, {"ewouldblock", 11},
    };
    for (const Case& c : cases) {
        errno = 777;
        EXPECT_EQ(text_of(call_builtin(c.name, {})), std::to_string(c.value)) << c.name;
        EXPECT_EQ(errno, 777) << c.name;
    }
}

TEST(ProcessBindings, ErrnoReadsTheProgramsValue) {
    errno = EBADF;
    EXPECT_EQ(text_of(call_builtin("errno", {})), "9");
    EXPECT_EQ(errno, EBADF);
    errno = -3;
    EXPECT_EQ(text_of(call_builtin("errno", {})), "03");
    // A failed runtime call leaves its number for errno to read.
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("fclose", {integer(0)})), "01");
    EXPECT_EQ(text_of(call_builtin("errno", {})), text_of(call_builtin("einval", {})));
}

}  // namespace
