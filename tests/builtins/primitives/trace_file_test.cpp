// Tests of the trace file "/tmp/both.bug": one line per exact sum or difference, none otherwise.
// Every exact sum of the builtin tests is here, so that no other test of this folder writes it.
#include <gtest/gtest.h>

#include "term/fail.h"
#include "tests/builtins/primitives/notation.h"

namespace {

TEST(TraceFileArithmetic, OneLinePerExactSumOrDifference) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        const char* want;
        const char* lines;
    };
    // clang-format off
    const Case cases[] = {
        {"plus", "001", "001", "004", "jjaa11\n"},       {"plus", "1", "001", "004", "jjaa11\n"},
        {"plus", "001", "1", "004", "jjaa11\n"},         {"plus", "0", "00", "00", "jjaa11\n"},
        {"plus", "J(H,J(K,K))", "001", "004", "jjaa11\n"}, {"plus", "1", "000", "00", "jjaa10\n"},
        {"plus", "000", "1", "00", "jjaa01\n"},          {"dash", "001", "001", "00", "jjaa10\n"},
        {"dash", "1", "001", "00", "jjaa10\n"},          {"dash", "001", "1", "00", "jjaa10\n"},
        {"dash", "004", "001", "001", "jjaa10\n"},       {"dash", "001", "004", "000", "jjaa10\n"},
        {"dash", "01", "000", "00", "jjaa01\n"},
        // A number that cannot be read is refused before anything is computed.
        {"plus", "001", "J(H,Q)", "Z", ""},              {"dash", "J(H,Q)", "1", "Z", ""},
        {"plus", "1", "1", "2", ""},                     {"plus", "[a]", "001", "[a001]", ""},
        {"mult", "003", "003", "0012", ""},              {"mult", "3", "002", "003", ""},
        {"powa", "003", "3", "0045", ""},               {"powa", "004", "3", "0064", ""},
        {"cent", "006", "001", "002", ""},               {"over", "1", "004", "r0.5", ""},
        {"wave", "001", nullptr, "000", ""},             {"less", "001", "000", "H", ""},
        {"same", "001", "J(H,J(K,K))", "K", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string before = read_file("/tmp/both.bug");
        std::string got = c.b ? notation::answer(c.name, c.a, c.b) : notation::answer(c.name, c.a);
        std::string after = read_file("/tmp/both.bug");
        EXPECT_EQ(got, c.want) << c.name << " " << c.a;
        ASSERT_GE(after.size(), before.size());
        EXPECT_EQ(after.substr(before.size()), c.lines) << c.name << " " << c.a;
    }
}

}  // namespace
