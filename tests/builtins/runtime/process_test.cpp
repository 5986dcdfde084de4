// The process, environment, random-number and errno bindings, called through the registry.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "binding_test_util.h"
#include "platform/startup.h"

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

TEST(ProcessBindings, WrongArgumentsAnswerZAndKeepErrno) {
    struct Case {
        const char* name;
        std::vector<TermRef> args;
    };
    std::vector<Case> cases;
    cases.push_back({"exit", {text("7")}});
    cases.push_back({"exit", {real(7.0)}});
    cases.push_back({"exit", {atom("004")}});
    cases.push_back({"raise", {real(21.0)}});
    cases.push_back({"raise", {raw("x")}});
    cases.push_back({"system", {real(1.0)}});
    cases.push_back({"system", {atom("004")}});
    cases.push_back({"system", {atom("I")}});
    cases.push_back({"getenv", {real(1.0)}});
    cases.push_back({"getenv", {atom("004")}});
    cases.push_back({"srand", {text("1")}});
    cases.push_back({"srand", {real(1.0)}});
    // The assertion tests the first byte only: integers, texts, raw values and pairs are no truth.
    cases.push_back({"assert", {integer(1)}});
    cases.push_back({"assert", {integer(0)}});
    cases.push_back({"assert", {text("K")}});
    cases.push_back({"assert", {raw("K")}});
    cases.push_back({"assert", {term_new_pair(atom("K"), atom("K"))}});
    cases.push_back({"assert", {atom("Z")}});
    for (Case& c : cases) {
        errno = 2468;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), "Z") << c.name;
        EXPECT_EQ(errno, 2468) << c.name;
    }
}

TEST(ProcessBindings, AssertOfTrueAnswersTheUnit) {
    errno = 55;
    EXPECT_EQ(text_of(call_builtin("assert", {atom("K")})), "I");
    // Any atom whose text begins with "K" counts as true.
    EXPECT_EQ(text_of(call_builtin("assert", {atom("Kept")})), "I");
    EXPECT_EQ(errno, 55);
}

TEST(ProcessBindingsDeathTest, AssertOfFalseWritesTheAssertionLineAndAborts) {
    EXPECT_EXIT(call_builtin("assert", {atom("H")}), testing::KilledBySignal(SIGABRT),
                "^ASSERTION FAILED:process\\.cpp:[0-9]+\n$");
    EXPECT_EXIT(call_builtin("assert", {atom("Hx")}), testing::KilledBySignal(SIGABRT),
                "ASSERTION FAILED:process\\.cpp:");
}

TEST(ProcessBindingsDeathTest, AbortAndExitEndTheProcess) {
    EXPECT_EXIT(call_builtin("abort", {}), testing::KilledBySignal(SIGABRT), "");
    // Only the low 32 bits reach exit, of which the parent sees the low 8.
    EXPECT_EXIT(call_builtin("exit", {integer((int64_t(1) << 32) + 7)}), testing::ExitedWithCode(7),
                "");
    EXPECT_EXIT(call_builtin("exit", {integer(0)}), testing::ExitedWithCode(0), "");
}

TEST(ProcessBindingsDeathTest, RaiseTakesTheOriginalNumbers) {
    struct Case {
        int64_t number;
        int signal;
    };
    const Case cases[] = {
        {2, SIGINT},
        {4, SIGILL},
        {6, SIGABRT},
        {8, SIGFPE},
        {11, SIGSEGV},
        {15, SIGTERM},
        {21, SIGINT},
        {22, SIGABRT},
        // The low 32 bits name the signal.
        {(int64_t(1) << 32) + 21, SIGINT},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(call_builtin("raise", {integer(c.number)}), testing::KilledBySignal(c.signal),
                    "")
            << c.number;
}

// An ignored or blocked signal inherited from the parent must not keep raise from ending
// the process, as no program could have asked for it.
TEST(ProcessBindingsDeathTest, RaiseEndsTheProcessThoughTheSignalWasIgnored) {
    EXPECT_EXIT(
        {
            std::signal(SIGINT, SIG_IGN);
            sigset_t block;
            sigemptyset(&block);
            sigaddset(&block, SIGTERM);
            sigprocmask(SIG_BLOCK, &block, nullptr);
            call_builtin("raise", {integer(21)});
        },
        testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(
        {
            sigset_t block;
            sigemptyset(&block);
            sigaddset(&block, SIGTERM);
            sigprocmask(SIG_BLOCK, &block, nullptr);
            call_builtin("raise", {integer(15)});
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(ProcessBindings, RaiseOfOtherNumbersFailsWithEinval) {
    // 19, 20, 17 and 9 would stop, suspend, be ignored or kill on Linux; 0 tests nothing.
    for (int64_t number : {int64_t(99), int64_t(0), int64_t(1), int64_t(9), int64_t(17),
                           int64_t(19), int64_t(20), int64_t(-2), int64_t(1) << 32}) {
        errno = 0;
        EXPECT_EQ(text_of(call_builtin("raise", {integer(number)})), "01") << number;
        EXPECT_EQ(errno, EINVAL) << number;
    }
}

TEST(ProcessBindings, RandRepeatsItsSequenceAfterSrand) {
    const char* sequence[] = {"41", "18467", "6334", "26500", "19169"};
    EXPECT_EQ(text_of(call_builtin("srand", {integer(1)})), "I");
    for (const char* value : sequence) EXPECT_EQ(text_of(call_builtin("rand", {})), value);
    // The seed is the low 32 bits, unsigned: 2^32 + 1 seeds as 1.
    call_builtin("srand", {integer((int64_t(1) << 32) + 1)});
    for (const char* value : sequence) EXPECT_EQ(text_of(call_builtin("rand", {})), value);
    // Minus one seeds as 2^32 - 1, whose sequence is the same from any way of writing it.
    call_builtin("srand", {integer(-1)});
    std::string first = text_of(call_builtin("rand", {}));
    call_builtin("srand", {integer(4294967295)});
    EXPECT_EQ(text_of(call_builtin("rand", {})), first);
    EXPECT_EQ(text_of(call_builtin("rand_max", {})), "32767");
}

TEST(ProcessBindings, RandStaysInItsRange) {
    call_builtin("srand", {integer(12345)});
    for (int i = 0; i < 1000; ++i) {
        int64_t r = int_of(call_builtin("rand", {}));
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST(ProcessBindings, GetenvAnswersTheAddressOfTheValue) {
    ASSERT_EQ(::setenv("VOR_PROCESS_TEST", "a value", 1), 0);
    ::unsetenv("VOR_PROCESS_UNSET");
    TermRef address = call_builtin("getenv", {raw("VOR_PROCESS_TEST")});
    EXPECT_EQ(text_of(address), text_of(address_of(std::getenv("VOR_PROCESS_TEST"))));
    EXPECT_STREQ(reinterpret_cast<const char*>(int_of(address)), "a value");
    EXPECT_EQ(text_of(call_builtin("getenv", {raw("VOR_PROCESS_UNSET")})), "0");
    // A text reaches the runtime whole, brackets included, and a pair is joined first.
    ASSERT_EQ(::setenv("[VOR_BRACKETS]", "b", 1), 0);
    EXPECT_NE(text_of(call_builtin("getenv", {text("VOR_BRACKETS")})), "0");
    EXPECT_EQ(text_of(call_builtin("getenv", {text("VOR_PROCESS_TEST")})), "0");
    ASSERT_EQ(::setenv("[VOR[X]]", "c", 1), 0);
    EXPECT_NE(text_of(call_builtin("getenv", {term_new_pair(text("VOR"), text("X"))})), "0");
    // An address names a text in memory the program manages.
    static const char name[] = "VOR_PROCESS_TEST";
    EXPECT_EQ(text_of(call_builtin("getenv", {address_of(name)})), text_of(address));
}

TEST(ProcessBindings, GetenvOfTheNullAddressFailsWithEinval) {
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("getenv", {integer(0)})), "0");
    EXPECT_EQ(errno, EINVAL);
}

TEST(ProcessBindings, SystemAnswersTheExitStatus) {
    EXPECT_EQ(text_of(call_builtin("system", {raw("exit 3")})), "3");
    EXPECT_EQ(text_of(call_builtin("system", {raw("true")})), "0");
    EXPECT_EQ(text_of(call_builtin("system", {raw("exit 255")})), "255");
    // The command interpreter is sh; the null address asks whether it is there.
    EXPECT_EQ(text_of(call_builtin("system", {integer(0)})), "1");
    // A command that a signal ends did not exit normally.
    EXPECT_EQ(text_of(call_builtin("system", {raw("kill -KILL $$")})), "01");
}

TEST(ProcessBindings, SystemGivesTheCommandTheDefaultSigpipe) {
    platform_startup();
    EXPECT_EQ(text_of(call_builtin("system", {raw("kill -PIPE $$; exit 5")})), "01");
    // vor itself still ignores it.
    struct sigaction action;
    sigaction(SIGPIPE, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
}

TEST(ProcessBindings, SystemRunsTheCommandTextWithItsBrackets) {
    // A text atom reaches sh whole: "[" is the test command, so "[ 1 = 1 ]" succeeds.
    EXPECT_EQ(text_of(call_builtin("system", {text(" 1 = 1 ")})), "0");
    EXPECT_EQ(text_of(call_builtin("system", {text(" 1 = 2 ")})), "1");
}

}  // namespace
