// Whole-file reading, appending and the debug log.
#include "term/fail.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;

// A text of n bytes holding every byte value, NUL and carriage returns included.
std::string all_bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 131 + i / 256);
    return s;
}

TEST(FileAccess, ReadFileGivesEveryByteBackWhateverTheNumberOfPieces) {
    test_support::TempFolder folder("fail");
    const std::string contents[] = {"", "a\r\nb\0c\r\n"s, all_bytes(4095), all_bytes(4096),
                                    all_bytes(3 * 4095 + 1)};
    for (const std::string& content : contents) {
        std::string path = folder.path + "/f" + std::to_string(content.size());
        append_to_file(path, content);
        EXPECT_EQ(read_file(path), content) << content.size();
    }
}

TEST(FileAccess, AppendAddsToTheEndAndAnEmptyTextOnlyCreatesTheFile) {
    test_support::TempFolder folder("fail");
    std::string path = folder.path + "/log";
    append_to_file(path, "");
    EXPECT_EQ(read_file(path), "");
    append_to_file(path, "one\n");
    append_to_file(path, "");
    append_to_file(path, "two\0"s);
    EXPECT_EQ(read_file(path), "one\ntwo\0"s);
}

// A file that cannot be opened is passed over, and errno is left as the program set it.
TEST(FileAccess, AppendToAFileThatCannotBeOpenedChangesNothing) {
    test_support::TempFolder folder("fail");
    errno = EDOM;
    append_to_file(folder.path + "/missing/log", "text");
    EXPECT_EQ(errno, EDOM);
    append_to_file(folder.path, "text");  // a folder
    EXPECT_EQ(errno, EDOM);
}

// A FIFO's writer is gone once the reader closes it: the text is read through one opening.
TEST(FileAccess, ReadStreamReadsWhatIsOpenAndLeavesItOpen) {
    test_support::TempFolder folder("fail");
    std::string path = folder.path + "/f";
    append_to_file(path, all_bytes(5000));
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fgetc(f), 0);
    std::string content;
    EXPECT_EQ(read_stream_checked(f, &content, 4999), ReadOutcome::kRead);
    EXPECT_EQ(content, all_bytes(5000).substr(1));
    EXPECT_EQ(std::fclose(f), 0);
    f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_stream_checked(f, &content, 4999), ReadOutcome::kTooLarge);
    EXPECT_EQ(content, "");
    EXPECT_EQ(std::fclose(f), 0);
}

// The out-of-memory end lost what the program's own streams held buffered.
TEST(OutOfMemoryDeathTest, KeepsWhatEveryStreamHolds) {
    test_support::TempFolder folder("fail");
    std::string path = folder.path + "/log.txt";
    EXPECT_EXIT(
        {
            FILE* f = std::fopen(path.c_str(), "w");
            if (f == nullptr) std::_Exit(1);
            std::fputs("log line\n", f);
            fail_out_of_memory();
        },
        testing::ExitedWithCode(kFailureStatus), "^vor: out of memory\n$");
    EXPECT_EQ(read_file(path), "log line\n");
}

TEST(TavoLogFile, AppendsAddNoSeparator) {
    log_append("a");
    log_append("b");
    std::string log = read_file("/tmp/tavo.log");
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.substr(log.size() - 2), "ab");
}

}  // namespace
