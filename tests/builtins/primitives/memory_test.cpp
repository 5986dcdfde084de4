// Tests of the process memory builtins through the registry, on a buffer the test holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "numbers/integer.h"
#include "tests/builtins/primitives/notation.h"

namespace {

using notation::answer;
using notation::call;
using notation::show;
using notation::value;

// The decimal text of an address, as a program holds it.
std::string address_of(const void* p) {
    // Going through an unsigned type keeps a minus sign out of the text, as integers here mark a
    // negative value with a leading 0.
    return std::to_string(uint64_t(reinterpret_cast<uintptr_t>(p)));
}

// The text of minus the address: 4096 becomes "04096".
std::string negated(const void* p) {
    return "0" + address_of(p);
}

TEST(MemoryTest, ReadsAreUnsignedAndTakeTheMagnitudeOfTheAddress) {
    // Eight 0xFF bytes give the largest unsigned value at widths of 1, 2, 4 and 8 bytes; a signed
    // read would answer "01".
    unsigned char bytes[9] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E};
    std::string at = address_of(bytes);
    EXPECT_EQ(answer("refh", at), "255");
    EXPECT_EQ(answer("refi", at), "65535");
    EXPECT_EQ(answer("refj", at), "4294967295");
    EXPECT_EQ(answer("refk", at), "18446744073709551615");
    // The sign of the address is dropped: minus the address reads the same bytes.
    EXPECT_EQ(answer("refk", negated(bytes)), "18446744073709551615");
    EXPECT_EQ(answer("refh", address_of(bytes + 8)), "126");
}

TEST(MemoryTest, WritesStoreTheLowBytesAndLeaveTheNextByte) {
    unsigned char bytes[10];
    // No value written below contains the byte 0xAA, so a neighbour that still holds it was not
    // touched.
    std::memset(bytes, 0xAA, sizeof bytes);
    std::string at = address_of(bytes);
    EXPECT_EQ(answer("refl", at, "321"), "I");  // 256 + 65
    EXPECT_EQ(bytes[0], 65);
    EXPECT_EQ(bytes[1], 0xAA);
    // "01" is minus one, whose low 16 bits are all ones, so exactly two bytes turn to 0xFF.
    EXPECT_EQ(answer("refm", at, "01"), "I");
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xAA);
    // The low byte 0x78 lands first and 0x12 last, so these expectations hold on a little-endian
    // machine.
    EXPECT_EQ(answer("refn", address_of(bytes + 1), "305419896"), "I");  // 0x12345678
    EXPECT_EQ(bytes[1], 0x78);
    EXPECT_EQ(bytes[4], 0x12);
    EXPECT_EQ(bytes[5], 0xAA);
    // Writing minus one reads back as 2^64 - 1, at an odd address.
    EXPECT_EQ(answer("refo", address_of(bytes + 1), "01"), "I");
    EXPECT_EQ(answer("refk", address_of(bytes + 1)), "18446744073709551615");
    // The eight bytes written from offset 1 end at bytes[8].
    EXPECT_EQ(bytes[9], 0xAA);
    // A value beyond 64 bits wraps modulo 2^64: 2^64 + 7 writes 7.
    EXPECT_EQ(answer("refo", at, "18446744073709551623"), "I");
    EXPECT_EQ(answer("refk", at), "7");
}

TEST(MemoryTest, ArgumentsThatAreNoIntegersAnswerZAndTouchNothing) {
    unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::string at = address_of(bytes);
    for (const char* bad : {"[ab]", "r1.5", "p:ab", "001", "5x", "I", "H"}) {
        EXPECT_EQ(answer("refh", bad), "Z") << bad;
        EXPECT_EQ(answer("refk", bad), "Z") << bad;
        EXPECT_EQ(answer("refl", bad, "9"), "Z") << bad;
        // The address is good and only the value is bad, so storing before checking would change
        // the buffer examined after the loop.
        EXPECT_EQ(answer("refo", at, bad), "Z") << bad;
        // copy takes the value first and the address second, the reverse of the writers above.
        EXPECT_EQ(answer("copy", "[ab]", bad), "Z") << bad;
        EXPECT_EQ(answer("post", bad, "2"), "Z") << bad;
        EXPECT_EQ(answer("post", at, bad), "Z") << bad;
    }
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[7], 8);
}

TEST(MemoryTest, CopyWritesTheBytesOfEachKindWithoutANul) {
    struct Case {
        const char* value;
        std::string bytes;
    };
    double d = 2.5;
    // The length is explicit because 2.5 has zero bytes, where a C string would end.
    std::string real_bytes(reinterpret_cast<const char*>(&d), 8);
    const Case cases[] = {
        {"[abc]", "abc"},
        {"p:x\1y", "x\1y"},
        {"05", "05"},
        {"0", "0"},
        {"123", "123"},
        {"r2.5", real_bytes},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(answer("copy", c.value, address_of(buffer)), "I") << c.value;
        EXPECT_EQ(std::string(buffer, c.bytes.size()), c.bytes) << c.value;
        // For "[abc]" this is buffer[3], where a terminating NUL would replace the '#'.
        EXPECT_EQ(buffer[c.bytes.size()], '#') << c.value;
    }
    // An empty payload writes nothing, even at address 0.
    EXPECT_EQ(answer("copy", "p:", "0"), "I");
    // The refusal has to come before any store, since address 0 cannot be written.
    for (const char* bad : {"K", "H", "Z", "I", "abc", "5x"}) EXPECT_EQ(answer("copy", bad, "0"), "Z") << bad;
}

TEST(MemoryTest, PostReadsARawValueAndRefusesANegativeLength) {
    const char bytes[] = "hello";
    EXPECT_EQ(answer("post", address_of(bytes), "5"), "p:hello");
    // With length 0 no byte is read, so address 0 is accepted.
    EXPECT_EQ(answer("post", "0", "0"), "p:");
    // A length keeps its sign, unlike an address: taking the magnitude of "01" would answer "p:h".
    EXPECT_EQ(answer("post", address_of(bytes), "01"), "Z");
    // post then copy moves the bytes.
    char target[6] = {};
    TermRef raw = call("post", value(address_of(bytes)), value("5"));
    EXPECT_EQ(show(call("copy", raw, value(address_of(target)))), "I");
    // copy adds no NUL; the sixth byte, zero from the start, ends the string.
    EXPECT_STREQ(target, "hello");
}

TEST(MemoryTest, LeakAnswersTheCellWhichStaysAlive) {
    TermRef atom = value("[AB]");
    uint32_t before = term_refcount(atom.get());
    TermRef first = call("leak", atom);
    TermRef second = call("leak", atom);
    EXPECT_EQ(show(first), show(second));
    // The answers are integers and own nothing, so the reference each call adds is what keeps the
    // cell alive once the handles are gone.
    EXPECT_EQ(term_refcount(atom.get()), before + 2);
    EXPECT_EQ(uint64_t(term_to_int(first)), uint64_t(reinterpret_cast<uintptr_t>(atom.get())));
    // The 8 header bytes are followed by the text and a NUL.
    std::string text = address_of(reinterpret_cast<const char*>(atom.get()) + 8);
    EXPECT_EQ(answer("refh", text), "91");  // "["
    // "[AB]" fills offsets 8 to 11, which puts the NUL at 12.
    EXPECT_EQ(answer("refh", address_of(reinterpret_cast<const char*>(atom.get()) + 12)), "0");
}

}  // namespace
