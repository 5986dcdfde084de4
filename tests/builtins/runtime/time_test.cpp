// The time bindings, called through the registry in universal time.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "binding_test_util.h"

namespace {

// Gives the exact text of an answer, so that "0" and "01" count as different answers, and "Z" can
// be told from a number.
std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

// Every test runs with TZ=UTC, so local time is universal time.
class TimeBindings : public testing::Test {
  protected:
    // Runs before each test; tzset makes the C library take up the new TZ value at once.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

// 1000000000 is 2001-09-09 01:46:40 UTC, a Sunday, day 251 of its year.
constexpr int64_t kBillion = 1000000000;
// In the order of struct tm: second, minute, hour, day of the month, month from 0, years since
// 1900, weekday from Sunday as 0, day of the year from 0, daylight saving flag. So 8 is September
// and 101 is 2001.
const int32_t kBillionFields[9] = {40, 46, 1, 9, 8, 101, 0, 251, 0};

// A 36-byte record inside guard bytes, at an odd address, so that a write past the record or
// an aligned-only access shows.
struct GuardedRecord {
    // Nine guard bytes come first, then the record in bytes 9 to 44, then 19 more guard bytes.
    unsigned char bytes[64];
    GuardedRecord() { std::memset(bytes, 0xA5, sizeof bytes); }
    unsigned char* record() { return bytes + 9; }
    // Takes an array of nine, 9 * 4 = 36 bytes, which fills the record and leaves the guards
    // alone.
    void set(const int32_t (&fields)[9]) { std::memcpy(record(), fields, 36); }
    // k runs from 0 to 8. The copy through memcpy works at any alignment, where a plain int32_t
    // read would not be allowed.
    int32_t field(int k) {
        int32_t v;
        std::memcpy(&v, record() + 4 * k, 4);
        return v;
    }
    // Skips bytes 9 to 44, which a binding may rewrite. A stray write shows only if it changes a
    // guard byte from 0xA5.
    bool guards_intact() const {
        for (int i = 0; i < 64; ++i)
            if ((i < 9 || i >= 45) && bytes[i] != 0xA5) return false;
        return true;
    }
};

// Reads field k of a record whose address a binding answered as an integer; field 5, the year,
// lies at byte 20. The address must not be 0.
int32_t field_at(int64_t address, int k) {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(address) + 4 * k, 4);
    return v;
}

TEST_F(TimeBindings, TimeAnswersTheClockAndStoresItWhenAsked) {
    int64_t before = int64_t(std::time(nullptr));
    // Address 0 asks for the answer alone, with nothing stored. The clock was read just before, so
    // the answer may be later but not earlier; five seconds are allowed for a slow run.
    int64_t now = int_of(call_builtin("time", {integer(0)}));
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
    // The eight stored bytes go to slot[1] to slot[8], so slot[0] and slot[9] are the neighbours
    // that must stay 0.
    unsigned char slot[17];
    std::memset(slot, 0, sizeof slot);
    int64_t answered = int_of(call_builtin("time", {address_of(slot + 1)}));
    int64_t stored;
    std::memcpy(&stored, slot + 1, 8);
    EXPECT_EQ(stored, answered);
    EXPECT_EQ(slot[0], 0);
    EXPECT_EQ(slot[9], 0);
}

TEST_F(TimeBindings, DifftimeIsTheFirstMinusTheSecond) {
    // Both orders are tried because swapped operands would change only the sign. Whole numbers of
    // this size are exact in a double, so plain equality will do.
    EXPECT_EQ(real_of(call_builtin("difftime", {integer(10), integer(3)})), 7.0);
    EXPECT_EQ(real_of(call_builtin("difftime", {integer(3), integer(10)})), -7.0);
    // No argument is cut to 32 bits.
    EXPECT_EQ(real_of(call_builtin("difftime", {integer(int64_t(1) << 33), integer(0)})),
              8589934592.0);
}

TEST_F(TimeBindings, GmtimeAndLocaltimeReadTheValueAtTheAddress) {
    unsigned char slot[9];
    std::memcpy(slot + 1, &kBillion, 8);
    // With TZ=UTC both functions must give the same nine fields.
    for (const char* name : {"gmtime", "localtime"}) {
        int64_t record = int_of(call_builtin(name, {address_of(slot + 1)}));
        // Stops here on 0, since field_at would read through it. The fields are compared before
        // the next call, which may reuse the same static record.
        ASSERT_NE(record, 0) << name;
        for (int k = 0; k < 9; ++k) EXPECT_EQ(field_at(record, k), kBillionFields[k]) << name << k;
    }
    // The value 0 is the start of 1970, a Thursday.
    int64_t zero = 0;
    // The address is valid and only the value behind it is 0, unlike a null address, which fails.
    int64_t record = int_of(call_builtin("gmtime", {address_of(&zero)}));
    EXPECT_EQ(field_at(record, 3), 1);
    EXPECT_EQ(field_at(record, 5), 70);
    EXPECT_EQ(field_at(record, 6), 4);
}

// localtime must read the zone anew, as the runtime's localtime does: a reentrant form that
// keeps the zone it read first would answer universal time here.
TEST_F(TimeBindings, LocaltimeFollowsTheZone) {
    int64_t value = kBillion;
    ::setenv("TZ", "EST5", 1);
    // TZ was changed without a call to tzset, so the zone is right only if the binding has it read
    // again. EST5 is five hours behind: 01:46 on Sunday the 9th becomes 20:46 on Saturday the 8th.
    int64_t record = int_of(call_builtin("localtime", {address_of(&value)}));
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // UTC is restored before this check, so a failure that leaves the test early does not leave
    // EST5 behind.
    ASSERT_NE(record, 0);
    EXPECT_EQ(field_at(record, 2), 20);
    EXPECT_EQ(field_at(record, 3), 8);
    EXPECT_EQ(field_at(record, 6), 6);
}

TEST_F(TimeBindings, TextsOfATime) {
    int64_t value = kBillion;
    TermRef text = call_builtin("ctime", {address_of(&value)});
    // The answer is the address of the text. The day is padded to two columns, hence the two
    // spaces before 9, and the text ends in a newline.
    EXPECT_STREQ(reinterpret_cast<const char*>(int_of(text)), "Sun Sep  9 01:46:40 2001\n");
    GuardedRecord r;
    r.set(kBillionFields);
    TermRef again = call_builtin("asctime", {address_of(r.record())});
    EXPECT_STREQ(reinterpret_cast<const char*>(int_of(again)), "Sun Sep  9 01:46:40 2001\n");
    EXPECT_TRUE(r.guards_intact());
}

TEST_F(TimeBindings, MktimeNormalisesTheRecordInPlace) {
    // The 39th of September is the 9th of October, a Tuesday, day 281.
    GuardedRecord r;
    // The weekday and day of the year are given as 0 because mktime ignores them on input and
    // works them out.
    r.set({40, 46, 1, 39, 8, 101, 0, 0, 0});
    EXPECT_EQ(int_of(call_builtin("mktime", {address_of(r.record())})), kBillion + 30 * 86400);
    // Thirty days on from a Sunday is 30 % 7 = 2, a Tuesday, and 251 + 30 = 281.
    const int32_t expected[9] = {40, 46, 1, 9, 9, 101, 2, 281, 0};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(r.field(k), expected[k]) << k;
    EXPECT_TRUE(r.guards_intact());
}

TEST_F(TimeBindings, MktimeOfABlockOfExactlyTheRecordSize) {
    // A heap block of 36 bytes: the sanitizers see any access past it.
    auto* block = static_cast<int32_t*>(std::malloc(36));
    // The weekday and day of the year are wrong on purpose, and -1 leaves daylight saving for the
    // library to decide. All three must come back corrected.
    const int32_t fields[9] = {40, 46, 1, 9, 8, 101, 5, 5, -1};
    std::memcpy(block, fields, 36);
    EXPECT_EQ(int_of(call_builtin("mktime", {address_of(block)})), kBillion);
    EXPECT_EQ(block[6], 0);
    EXPECT_EQ(block[7], 251);
    EXPECT_EQ(block[8], 0);
    char buffer[32];
    // strftime and asctime get the same block, so they too must keep within 36 bytes, even where
    // the platform's struct tm has further members. The count 5 leaves out the closing null.
    EXPECT_EQ(int_of(call_builtin(
                  "strftime", {address_of(buffer), integer(32), raw("%H:%M"), address_of(block)})),
              5);
    EXPECT_STREQ(buffer, "01:46");
    EXPECT_NE(int_of(call_builtin("asctime", {address_of(block)})), 0);
    std::free(block);
}

TEST_F(TimeBindings, StrftimeWritesTheFormattedText) {
    GuardedRecord r;
    r.set(kBillionFields);
    char buffer[64];
    TermRef count =
        call_builtin("strftime", {address_of(buffer), integer(64),
                                  raw("%Y-%m-%d %H:%M:%S %a %b %j %Z"), address_of(r.record())});
    // 35 is the length without the closing null. %j counts days from 1, so field value 251 prints
    // as 252.
    EXPECT_EQ(text_of(count), "35");
    EXPECT_STREQ(buffer, "2001-09-09 01:46:40 Sun Sep 252 UTC");
    // A text format reaches the runtime whole, brackets included.
    EXPECT_EQ(text_of(call_builtin("strftime", {address_of(buffer), integer(64), text("%Y"),
                                                address_of(r.record())})),
              "6");
    // Four digits and two brackets make the 6 counted above.
    EXPECT_STREQ(buffer, "[2001]");
    // A text that does not fit answers 0.
    EXPECT_EQ(text_of(call_builtin(
                  "strftime", {address_of(buffer), integer(4), raw("%Y"), address_of(r.record())})),
              "0");
    EXPECT_TRUE(r.guards_intact());
}

TEST_F(TimeBindings, TimeTIsTheSizeOfATimeValue) {
    // Eight is also the number of bytes the other tests copy for a time value. The second call
    // must give the same answer as the first.
    EXPECT_EQ(text_of(call_builtin("time_t", {})), "8");
    EXPECT_EQ(text_of(call_builtin("time_t", {})), "8");
}

TEST_F(TimeBindings, WrongArgumentsAnswerZAndKeepErrno) {
    int64_t value = kBillion;
    char buffer[16];
    struct Case {
        const char* name;
        // The terms are moved into the call, so each case can run only once.
        std::vector<TermRef> args;
    };
    std::vector<Case> cases;
    cases.push_back({"asctime", {real(1.0)}});
    cases.push_back({"ctime", {text("1")}});
    cases.push_back({"difftime", {real(10.0), integer(3)}});
    cases.push_back({"difftime", {integer(10), real(3.0)}});
    cases.push_back({"gmtime", {raw("12345678")}});
    cases.push_back({"localtime", {term_new_pair(atom("a"), atom("b"))}});
    cases.push_back({"mktime", {atom("004")}});
    // Each strftime case has one argument of the wrong kind. The last argument points to eight
    // bytes, not a whole record, so the binding must refuse before reading any fields.
    cases.push_back({"strftime", {text("b"), integer(16), raw("%Y"), address_of(&value)}});
    cases.push_back({"strftime", {address_of(buffer), real(16.0), raw("%Y"), address_of(&value)}});
    cases.push_back({"strftime", {address_of(buffer), integer(16), real(1.0), address_of(&value)}});
    cases.push_back(
        {"strftime", {address_of(buffer), integer(16), atom("004"), address_of(&value)}});
    cases.push_back({"strftime", {address_of(buffer), integer(16), raw("%Y"), text("r")}});
    cases.push_back({"time", {real(0.0)}});
    for (Case& c : cases) {
        // An arbitrary nonzero value, so that both setting errno and clearing it would show.
        errno = 1357;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), "Z") << c.name;
        EXPECT_EQ(errno, 1357) << c.name;
    }
}

TEST_F(TimeBindings, NullAddressesFailWithEinval) {
    char buffer[16];
    int64_t value = kBillion;
    struct Case {
        const char* name;
        std::vector<TermRef> args;
        // The expected text differs by function: for mktime 0 is a valid time, the start of 1970,
        // so its failure needs another answer.
        const char* answer;
    };
    std::vector<Case> cases;
    cases.push_back({"asctime", {integer(0)}, "0"});
    cases.push_back({"ctime", {integer(0)}, "0"});
    cases.push_back({"gmtime", {integer(0)}, "0"});
    cases.push_back({"localtime", {integer(0)}, "0"});
    cases.push_back({"mktime", {integer(0)}, "01"});
    cases.push_back({"strftime", {address_of(buffer), integer(16), raw("%Y"), integer(0)}, "0"});
    cases.push_back(
        {"strftime", {address_of(buffer), integer(16), integer(0), address_of(&value)}, "0"});
    cases.push_back({"strftime", {integer(0), integer(16), raw("%Y"), address_of(&value)}, "0"});
    for (Case& c : cases) {
        // Cleared first, so that EINVAL can only come from this call.
        errno = 0;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), c.answer) << c.name;
        EXPECT_EQ(errno, EINVAL) << c.name;
    }
}

TEST_F(TimeBindings, AFailureOfTheRuntimeIsPassedOn) {
    // A year beyond the 32-bit field cannot be broken down.
    int64_t huge = int64_t(1) << 62;
    errno = 0;
    // The address is good and the value is not: 2^62 seconds is about 146 thousand million years,
    // far beyond a 32-bit year. The library's own error must reach the caller.
    EXPECT_EQ(text_of(call_builtin("gmtime", {address_of(&huge)})), "0");
    EXPECT_EQ(errno, EOVERFLOW);
}

}  // namespace
