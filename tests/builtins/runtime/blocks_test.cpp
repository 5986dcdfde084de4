// The memory-block and number-text bindings, called through the registry.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "binding_test_util.h"

namespace {

// The tests compare answers by their spelling: "0" is zero or no address, a leading 0 before more
// digits is a minus sign, and letters such as "I" and "Z" are atoms.
std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

// The address an integer result stands for.
unsigned char* pointer_of(const TermRef& t) {
    // int_of turns the digits back into a signed number, which is then taken as an address of this
    // process, so the tests can look at the very bytes a binding wrote.
    return reinterpret_cast<unsigned char*>(intptr_t(int_of(t)));
}

TEST(BlockBindings, BlocksComeAndGo) {
    TermRef block = call_builtin("malloc", {integer(16)});
    ASSERT_NE(text_of(block), "0");
    std::memset(pointer_of(block), 'a', 16);
    // Once realloc succeeds the address in block is stale, so only bigger is read and freed from
    // here on. Byte 15 is the last one of the old 16, so finding 'a' there shows that the copy
    // reached the end of the old block.
    TermRef bigger = call_builtin("realloc", {block, integer(4096)});
    ASSERT_NE(text_of(bigger), "0");
    EXPECT_EQ(pointer_of(bigger)[15], 'a');
    EXPECT_EQ(text_of(call_builtin("free", {bigger})), "I");
    // Address 0 is accepted by free and gives the same answer as a real block, as free does with a
    // null pointer in C.
    EXPECT_EQ(text_of(call_builtin("free", {integer(0)})), "I");

    TermRef zeroed = call_builtin("calloc", {integer(4), integer(8)});
    ASSERT_NE(text_of(zeroed), "0");
    for (int i = 0; i < 32; ++i) EXPECT_EQ(pointer_of(zeroed)[i], 0) << i;
    EXPECT_EQ(text_of(call_builtin("free", {zeroed})), "I");
}

TEST(BlockBindings, SizesNoHeapCanGiveAnswerNoBlock) {
    struct Case {
        const char* name;
        std::vector<TermRef> args;
    };
    // The two calloc cases have products that wrap in 64 bits: 2^32 times 2^32 becomes 0, and -1
    // times -1 becomes 1. Multiplying without an overflow check would therefore ask for a tiny
    // block and succeed. In the realloc case address 0 means a fresh block, and -16 is the size
    // 2^64 - 16.
    std::vector<Case> cases = {
        {"malloc", {integer(int64_t(1) << 62)}},
        // A negative size is a huge unsigned one.
        {"malloc", {integer(-1)}},
        {"calloc", {integer(int64_t(1) << 32), integer(int64_t(1) << 32)}},
        {"calloc", {integer(-1), integer(-1)}},
        {"realloc", {integer(0), integer(-16)}},
    };
    for (Case& c : cases) {
        // Cleared for each case, so that ENOMEM must come from this call and not from the one
        // before.
        errno = 0;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), "0") << c.name;
        EXPECT_EQ(errno, ENOMEM) << c.name;
    }
    // A failed realloc leaves the block where it was.
    TermRef block = call_builtin("malloc", {integer(8)});
    // The answer "0" does not end the life of block: the test still owns it and has to free it
    // below.
    EXPECT_EQ(text_of(call_builtin("realloc", {block, integer(int64_t(1) << 62)})), "0");
    EXPECT_EQ(text_of(call_builtin("free", {block})), "I");
}

TEST(BlockBindings, ByteOperations) {
    unsigned char m[32];
    // The fill is a guard pattern: m[0] and m[3] must still hold 0xEE after two bytes are set from
    // m + 1, which catches a write that starts early or runs long.
    std::memset(m, 0xEE, sizeof m);
    // Only the low byte of the value is written: 321 is hexadecimal 141.
    EXPECT_EQ(text_of(call_builtin("memset", {address_of(m + 1), integer(321), integer(2)})),
              text_of(address_of(m + 1)));
    EXPECT_EQ(m[0], 0xEE);
    EXPECT_EQ(m[1], 0x41);
    EXPECT_EQ(m[2], 0x41);
    EXPECT_EQ(m[3], 0xEE);
    // 2^32 + 65 has the low byte 65, which is 0x41. After this call m begins 41 41 41 EE, and the
    // searches below depend on that.
    call_builtin("memset", {address_of(m), integer((int64_t(1) << 32) + 65), integer(1)});
    EXPECT_EQ(m[0], 65);

    // Three bytes in a row match, and the answer must be the address of the first.
    EXPECT_EQ(text_of(call_builtin("memchr", {address_of(m), integer(0x41), integer(3)})),
              text_of(address_of(m)));
    // The four bytes from m + 3 still hold the guard value, so nothing matches and the answer is
    // the null address.
    EXPECT_EQ(text_of(call_builtin("memchr", {address_of(m + 3), integer(0x41), integer(4)})), "0");
    // 0x141 matches by its low byte.
    EXPECT_EQ(text_of(call_builtin("memchr", {address_of(m + 1), integer(0x141), integer(3)})),
              text_of(address_of(m + 1)));
    // m[0] would match, but a length of 0 means that it is not looked at.
    EXPECT_EQ(text_of(call_builtin("memchr", {address_of(m), integer(0x41), integer(0)})), "0");

    // The two arrays first differ at index 2, so comparing two bytes finds them equal and
    // comparing four does not.
    const char a[] = "abcd", b[] = "abdd";
    EXPECT_EQ(text_of(call_builtin("memcmp", {address_of(a), address_of(a), integer(4)})), "0");
    EXPECT_EQ(text_of(call_builtin("memcmp", {address_of(a), address_of(b), integer(2)})), "0");
    // 'c' and 'd' differ by one: the answer is minus one, written "01".
    EXPECT_EQ(text_of(call_builtin("memcmp", {address_of(a), address_of(b), integer(4)})), "01");
    EXPECT_GT(int_of(call_builtin("memcmp", {address_of(b), address_of(a), integer(4)})), 0);

    char to[8] = "xxxxxxx";
    EXPECT_EQ(text_of(call_builtin("memcpy", {address_of(to), address_of(a), integer(3)})),
              text_of(address_of(to)));
    // Three bytes are copied without a terminator, so the rest of the x's stay and the string
    // keeps its length of 7.
    EXPECT_STREQ(to, "abcxxxx");
    // memmove takes overlapping regions.
    EXPECT_EQ(text_of(call_builtin("memmove", {address_of(to + 1), address_of(to), integer(4)})),
              text_of(address_of(to + 1)));
    // The four bytes "abcx" move up by one. A plain forward copy would read bytes it had just
    // overwritten and give "aaaaaxx".
    EXPECT_STREQ(to, "aabcxxx");

    EXPECT_EQ(text_of(call_builtin("bzero", {address_of(to + 2), integer(2)})), "I");
    // All 8 bytes are compared, the final NUL included, because a string comparison would stop at
    // the first cleared byte.
    EXPECT_EQ(std::memcmp(to, "aa\0\0xxx", 8), 0);
}

TEST(BlockBindings, EmptyRegionsAreNeverTouched) {
    // The address 8 would fault if anything were read or written there.
    struct Case {
        const char* name;
        std::vector<TermRef> args;
        const char* answer;
    };
    // With a length of 0 the address is not judged either: even 0 is accepted by bzero. The
    // writing functions still answer their destination, here 8, while memcmp reports equal and
    // memchr reports nothing found.
    std::vector<Case> cases = {
        {"bzero", {integer(0), integer(0)}, "I"},
        {"bzero", {integer(8), integer(0)}, "I"},
        {"memset", {integer(8), integer(1), integer(0)}, "8"},
        {"memcpy", {integer(8), integer(16), integer(0)}, "8"},
        {"memmove", {integer(8), integer(16), integer(0)}, "8"},
        {"memcmp", {integer(8), integer(16), integer(0)}, "0"},
        {"memchr", {integer(8), integer(1), integer(0)}, "0"},
    };
    for (Case& c : cases) {
        // A value that is not zero shows both that errno is not set and that it is not cleared.
        errno = 1234;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), c.answer) << c.name;
        EXPECT_EQ(errno, 1234) << c.name;
    }
}

TEST(BlockBindings, NullAddressesAreRefusedTheRuntimeWay) {
    char m[4] = "abc";
    struct Case {
        const char* name;
        std::vector<TermRef> args;
        const char* answer;
    };
    // A length of 1 is what turns a null address into an error. The copying functions then answer
    // "0" even if the destination is good, and memcmp answers the largest 32-bit signed number, so
    // that a refusal does not look like equality.
    std::vector<Case> cases = {
        {"bzero", {integer(0), integer(1)}, "I"},
        {"memset", {integer(0), integer(1), integer(1)}, "0"},
        {"memcpy", {address_of(m), integer(0), integer(1)}, "0"},
        {"memmove", {integer(0), address_of(m), integer(1)}, "0"},
        {"memcmp", {integer(0), address_of(m), integer(1)}, "2147483647"},
        {"memchr", {integer(0), integer(1), integer(1)}, "0"},
        {"atoi", {integer(0)}, "0"},
        {"atol", {integer(0)}, "0"},
    };
    for (Case& c : cases) {
        errno = 0;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), c.answer) << c.name;
        EXPECT_EQ(errno, EINVAL) << c.name;
    }
    errno = 0;
    // atof stands outside the table because its answer is a real, which has to be unpacked by
    // real_of and not compared as digits.
    EXPECT_EQ(real_of(call_builtin("atof", {integer(0)})), 0.0);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_STREQ(m, "abc");
}

TEST(BlockBindings, WrongFormsAnswerZAndTouchNothing) {
    // m is the destination in many of the cases below with a length of 1, so a binding that wrote
    // before checking its other arguments would change a 7.
    unsigned char m[4] = {7, 7, 7, 7};
    struct Case {
        const char* name;
        std::vector<TermRef> args;
    };
    // One wrong argument is enough for "Z", whichever place it has. A negative length is a wrong
    // form for bzero, whereas malloc accepts -1 as a number and fails with ENOMEM.
    std::vector<Case> cases = {
        {"free", {text("ab")}},
        {"free", {real(1.0)}},
        {"free", {raw("ab")}},
        {"free", {atom("004")}},
        {"memset", {text("ab"), integer(0), integer(1)}},
        {"memset", {address_of(m), real(0.0), integer(1)}},
        {"memset", {address_of(m), integer(0), raw("1")}},
        {"memset", {address_of(m), integer(0), atom("004")}},
        // The source of memcpy is an address, not a text argument.
        {"memcpy", {address_of(m), text("ab"), integer(1)}},
        {"memmove", {address_of(m), raw("ab"), integer(1)}},
        {"memcmp", {address_of(m), text("ab"), integer(1)}},
        {"memchr", {address_of(m), integer(7), real(1.0)}},
        {"bzero", {address_of(m), integer(-1)}},
        {"bzero", {text("ab"), integer(-1)}},
        {"bzero", {address_of(m), real(1.0)}},
        {"malloc", {text("16")}},
        {"calloc", {integer(1), real(1.0)}},
        {"realloc", {raw("x"), integer(1)}},
        {"atoi", {real(1.0)}},
        {"atol", {atom("004")}},
        {"atof", {real(2.5)}},
        {"atof", {term_new_pair(atom("K"), atom("K"))}},
    };
    for (Case& c : cases) {
        errno = 2468;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), "Z") << c.name;
        EXPECT_EQ(errno, 2468) << c.name;
    }
    for (unsigned char byte : m) EXPECT_EQ(byte, 7);
}

TEST(BlockBindings, NumberTexts) {
    struct Case {
        const char* name;
        // Either a raw value holding the characters themselves or an integer giving the address of
        // a NUL-terminated string.
        TermRef number_text;
        const char* answer;
        int error;
    };
    static const char memory[] = "  +77 and more";
    // Reading skips leading blanks, takes one sign and stops at the first character that is no
    // digit, so "-12abc" gives minus twelve and " 0x10" gives 0. Both atoi and atol are held to 32
    // bits: 2147483648 is one too many and is cut to 2147483647 with ERANGE, while -2147483648
    // still fits.
    std::vector<Case> cases = {
        {"atoi", raw("-12abc"), "012", 0},
        {"atoi", address_of(memory), "77", 0},
        // A text atom reaches the runtime with its bracket, which is no digit.
        {"atoi", text("12"), "0", 0},
        {"atoi", term_new_pair(text("4"), text("2")), "0", 0},
        {"atoi", raw("2147483647"), "2147483647", 0},
        {"atoi", raw("2147483648"), "2147483647", ERANGE},
        {"atoi", raw("-2147483649"), "02147483648", ERANGE},
        {"atoi", raw("99999999999999999999999"), "2147483647", ERANGE},
        {"atol", raw("-2147483648"), "02147483648", 0},
        {"atol", raw("4294967296"), "2147483647", ERANGE},
        {"atol", raw(" 0x10"), "0", 0},
    };
    for (Case& c : cases) {
        errno = 0;
        EXPECT_EQ(text_of(call_builtin(c.name, {c.number_text})), c.answer)
            << c.name << " " << c.answer;
        EXPECT_EQ(errno, c.error) << c.name << " " << c.answer;
    }
    EXPECT_EQ(real_of(call_builtin("atof", {raw("2.5")})), 2.5);
    // The exponent is read, the x after it ends the number, and -1 times 10^3 remains.
    EXPECT_EQ(real_of(call_builtin("atof", {raw("-1e3x")})), -1000.0);
    EXPECT_EQ(real_of(call_builtin("atof", {raw("")})), 0.0);
    errno = 0;
    // 1e999 is beyond the range of a double, so the answer is infinity, and errno tells it from an
    // infinity that was written in the text.
    EXPECT_EQ(real_of(call_builtin("atof", {raw("1e999")})), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
}

}  // namespace
