// The record layout table stored under "_".
#include "front/layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// These tests check how a named field is carved out of a record's unnamed bytes, then compare the
// finished table with a literal text. In an entry, [name[n]] covers n bytes and [[n]] is a gap, so
// a field's position is the sum of the widths before it. For ai_addr, x ends at byte 24 and the
// offset is 32, so the 24-byte gap splits into 8, the field's 8, and 8.
TEST(LayoutField, SplitsTheGapThatHoldsTheField) {
    struct Case {
        int64_t width, offset;
        const char* name;
        const char* entry;
        const char* expected;
    };
    const Case cases[] = {
        {4, 0, "ai_flags", "[addrinfo[[48]]]", "[addrinfo[ai_flags[4]][[44]]]"},
        // A field inside a gap leaves gaps on both sides; one that fills it leaves none.
        {8, 32, "ai_addr", "[a[x[24]][[24]]]", "[a[x[24]][[8]][ai_addr[8]][[8]]]"},
        {8, 24, "ai_canonname", "[a[x[24]][[8]][ai_addr[8]][[8]]]",
         "[a[x[24]][ai_canonname[8]][ai_addr[8]][[8]]]"},
        {8, 16, "d_namlen", "[d[x[8]][[288]]]", "[d[x[8]][[8]][d_namlen[8]][[272]]]"},
        {2, 8, "d_reclen", "[d[x[8]][[8]][d_namlen[8]][[272]]]",
         "[d[x[8]][d_reclen[2]][[6]][d_namlen[8]][[272]]]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout_field_text(c.width, c.offset, c.name, c.entry), c.expected) << c.name;
}

TEST(LayoutTable, IsThePublishedTextAndReplacesADefinitionOfUnderscore) {
    const std::string expected =
        "[[addrinfo[ai_flags[4]][ai_family[4]][ai_socktype[4]][ai_protocol[4]][ai_addrlen[8]]"
        "[ai_canonname[8]][ai_addr[8]][ai_next[8]]][dirent[d_ino[4]][d_off[4]][d_reclen[2]][[6]]"
        "[d_namlen[8]][d_type[4]][d_name[261]][[7]]][fd_set[[520]]][size_t[[8]]][socklen_t[[4]]]"
        "[time_t[[8]]]]";
    ASSERT_EQ(expected.size(), 272u);
    Definitions table;
    table.emplace("_", termref_from_text("mine"));
    install_layout_table(table);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_FALSE(term_is_pair(table.at("_")));
    EXPECT_EQ(term_atom_text(table.at("_")), expected);
}

TEST(LayoutFieldDeathTest, AFieldOutsideAGapIsABrokenInvariant) {
    EXPECT_DEATH(layout_field_text(4, 2, "y", "[r[x[4]][[4]]]"), "ASSERTION FAILED:layout.cpp");
    // The first gap ends at byte 4, but this field would span bytes 2 to 10.
    EXPECT_DEATH(layout_field_text(8, 2, "y", "[r[[4]][[4]]]"), "ASSERTION FAILED:layout.cpp");
}

}  // namespace
