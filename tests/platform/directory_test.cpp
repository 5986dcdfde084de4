// The hash of names that directory entries give for the entry after them.
#include "platform/directory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DirectoryHash, BernsteinOverUnsignedBytesWithBit31Cleared) {
    EXPECT_EQ(platform_dir_hash(""), 5381);
    EXPECT_EQ(platform_dir_hash("."), 5381 * 33 + '.');
    EXPECT_EQ(platform_dir_hash(".."), (5381 * 33 + '.') * 33 + '.');
    // A byte from 128 up counts as its unsigned value.
    EXPECT_EQ(platform_dir_hash("\xC3"), 5381 * 33 + 0xC3);
    // Long names wrap modulo 2^32 and lose bit 31.
    uint32_t v = 5381;
    for (char c : std::string("a long name of some length")) v = v * 33 + uint8_t(c);
    EXPECT_EQ(platform_dir_hash("a long name of some length"), int32_t(v & 0x7fffffff));
}

TEST(DirectoryHash, OnlyTheFirst260BytesCount) {
    std::string name(260, 'x');
    EXPECT_EQ(platform_dir_hash(name.c_str()), platform_dir_hash((name + "yz").c_str()));
    EXPECT_NE(platform_dir_hash(name.substr(1).c_str()), platform_dir_hash(name.c_str()));
}

}  // namespace
