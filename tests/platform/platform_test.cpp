// Tests of the Linux layer under the runtime bindings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/descriptors.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/output.h"
#include "platform/stack.h"
#include "platform/startup.h"
#include "platform/streams.h"
#include "tests/support/temp_folder.h"

namespace {

// A temporary folder of the test's own, removed with everything in it.
struct TempDir : test_support::TempFolder {
    TempDir() : TempFolder("platform") {}
    std::string file(const char* name) const { return path + "/" + name; }
};

// The function returns void because ASSERT_NE leaves by a plain return. A failed open therefore
// ends only this helper, and the calling test goes on without the file.
void write_file(const std::string& path, const std::string& content) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

std::string read_all(const std::string& path) {
    std::string s;
    FILE* f = std::fopen(path.c_str(), "rb");
    // The marker keeps a file that cannot be opened apart from an empty one, and the rename and
    // remove tests use it to show that a file is gone.
    if (!f) return "<missing>";
    // An int and not a char, so that the byte 0xFF is not taken for EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) s += char(c);
    std::fclose(f);
    return s;
}

// The room left below a frame that holds a buffer of 64 KiB.
[[gnu::noinline]] uint64_t room_below(volatile char* buffer) {
    // The write through a volatile pointer, together with noinline on both functions, keeps the 64
    // KiB frame really on the stack while the room is measured.
    buffer[0] = 1;
    return platform_stack_room();
}
[[gnu::noinline]] uint64_t room_below_buffer() {
    volatile char buffer[64 << 10];
    return room_below(buffer);
}

TEST(PlatformStack, RoomShrinksAsTheStackGrows) {
    uint64_t here = platform_stack_room();
    // UINT64_MAX would tell nothing about a real limit, and the comparisons below need a measured
    // amount.
    ASSERT_NE(here, UINT64_MAX);
    rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
    if (limit.rlim_cur != RLIM_INFINITY) {
        EXPECT_LE(here, uint64_t(limit.rlim_cur));
    }
    // Strictly less, because the two calls use some stack of their own besides the buffer.
    EXPECT_LT(room_below_buffer() + (64 << 10), here);
}

TEST(PlatformStartup, WriteToClosedPipeFailsWithEpipe) {
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process.
    // Startup has to come first, so that the write returns -1 with EPIPE instead.
    platform_startup();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    errno = 0;
    EXPECT_EQ(platform_write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[1]);
}

// The last flush names a full device and keeps quiet about a reader that has gone.
TEST(PlatformOutput, FlushNamesFailuresButNotAGoneReader) {
    platform_startup();
    EXPECT_EQ(platform_flush_output(), 0);
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // The text is short enough to stay in the buffer of the stream, so fputs reports nothing and
    // the failure appears only at the flush.
    std::fputs("lost", full);
    EXPECT_EQ(platform_flush_output(), ENOSPC);
    std::fclose(full);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    FILE* pipe = ::fdopen(fds[1], "w");
    ASSERT_NE(pipe, nullptr);
    std::fputs("unread", pipe);
    // The write behind this flush fails with EPIPE, and that one error is answered with 0.
    EXPECT_EQ(platform_flush_output(), 0);
    std::fclose(pipe);
}

TEST(PlatformOutput, AFailedWriteThatLeftNothingBufferedIsStillNamed) {
    // A block larger than the buffer goes to the file directly: when that write failed, the
    // buffer stayed empty, the last flush succeeded and the lost output went unreported.
    platform_startup();
    const std::string block(100000, 'x');
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_LT(platform_fwrite(block.data(), 1, block.size(), full), block.size());
    // The plain flush succeeds because nothing is waiting in the buffer. The ENOSPC on the next
    // line must therefore come from a note that platform_fwrite made when its own write failed.
    EXPECT_EQ(std::fflush(full), 0);
    EXPECT_EQ(platform_flush_output(), ENOSPC);
    // A stream the program closes answers for itself.
    EXPECT_EQ(platform_fclose(full), 0);
    // Closing the stream through platform_fclose also drops its noted failure. The loop below
    // relies on this, so that each round starts with nothing noted.
    EXPECT_EQ(platform_flush_output(), 0);

    // Each stream write notes its failure; a reader that has gone is none.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    FILE* pipe = ::fdopen(fds[1], "w");
    ASSERT_NE(pipe, nullptr);
    // Without a buffer the byte goes out during the call itself, so the failure belongs to
    // platform_fputc and not to a later flush.
    std::setvbuf(pipe, nullptr, _IONBF, 0);
    EXPECT_EQ(platform_fputc('x', pipe), EOF);
    // The caller still got EOF above, but a reader that has gone leaves no note for the last
    // flush.
    EXPECT_EQ(platform_flush_output(), 0);
    struct Write {
        const char* name;
        bool (*failed)(FILE*);
    };
    const Write writes[] = {
        {"fputc", [](FILE* f) { return platform_fputc('x', f) == EOF; }},
        {"putc", [](FILE* f) { return platform_putc('x', f) == EOF; }},
        {"fputs", [](FILE* f) { return platform_fputs("x", f) == EOF; }},
        {"fwrite", [](FILE* f) { return platform_fwrite("x", 1, 1, f) == 0; }},
    };
    for (const Write& w : writes) {
        full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        std::setvbuf(full, nullptr, _IONBF, 0);
        EXPECT_TRUE(w.failed(full)) << w.name;
        EXPECT_EQ(platform_flush_output(), ENOSPC) << w.name;
        platform_fclose(full);
    }
    // A flush of the stream that fails is noted too, and the one after it finds nothing.
    full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::fputs("lost", full);
    // Here the write is a plain fputs, so it is the failed flush that must leave the note.
    EXPECT_EQ(platform_fflush(full), EOF);
    EXPECT_EQ(std::fflush(full), 0);
    EXPECT_EQ(platform_flush_output(), ENOSPC);
    platform_fclose(full);
    platform_fclose(pipe);
    EXPECT_EQ(platform_flush_output(), 0);
}

TEST(PlatformMemory, BudgetStaysWithinEveryLimit) {
    uint64_t budget = platform_memory_budget();
    struct sysinfo info;
    ASSERT_EQ(sysinfo(&info), 0);
    // The bound is three quarters of the physical memory. Dividing before multiplying keeps the
    // product from growing past 64 bits, and a mem_unit of 0 is taken as 1.
    EXPECT_LE(budget, uint64_t(info.totalram) * (info.mem_unit ? info.mem_unit : 1) / 4 * 3);
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit;
        ASSERT_EQ(getrlimit(resource, &limit), 0);
        // An unlimited resource sets no bound to compare with.
        if (limit.rlim_cur != RLIM_INFINITY) {
            EXPECT_LE(budget, uint64_t(limit.rlim_cur));
        }
    }
    EXPECT_LE(platform_memory_left(), budget);
}

TEST(PlatformDescriptors, ReadWriteAndRefusedCounts) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(platform_write(fds[1], "hello", 5), 5);
    // The zeros end the string for EXPECT_STREQ, since the pipe delivers just the five bytes
    // written and no terminator.
    char buf[8] = {};
    EXPECT_EQ(platform_read(fds[0], buf, 8), 5);
    EXPECT_STREQ(buf, "hello");
    // A negative count cut to 32 bits is refused before it reaches the kernel.
    errno = 0;
    // The pipe is empty by now and its write end still open, so a read that did reach the kernel
    // would wait forever instead of failing.
    EXPECT_EQ(platform_read(fds[0], buf, uint32_t(-1)), -1);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    // 0x80000000 is the smallest count with bit 31 set, which makes it the first one that turns
    // negative as a signed 32-bit value.
    EXPECT_EQ(platform_write(fds[1], buf, 0x80000000u), -1);
    EXPECT_EQ(errno, EINVAL);
    ::close(fds[0]);
    ::close(fds[1]);
    errno = 0;
    // The errors of the kernel itself come through unchanged, here for a descriptor that was just
    // closed.
    EXPECT_EQ(platform_read(fds[0], buf, 1), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(PlatformStreams, PositionRecordRoundTripsInEightBytes) {
    TempDir dir;
    write_file(dir.file("f"), "abcdefgh");
    FILE* f = std::fopen(dir.file("f").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fgetc(f);
    std::fgetc(f);
    std::fgetc(f);
    // Guard bytes after the record catch a write past its 8 bytes.
    unsigned char record[16];
    // A fill other than 0 shows both faults: a high byte of the record left unwritten and a guard
    // byte overwritten.
    std::memset(record, 0xAA, sizeof record);
    EXPECT_EQ(platform_fgetpos(f, record), 0);
    // The position is stored with its low byte first: three bytes were read, so the record is a 3
    // and seven zeros.
    EXPECT_EQ(record[0], 3);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(record[i], 0) << i;
    for (int i = 8; i < 16; ++i) EXPECT_EQ(record[i], 0xAA) << i;
    EXPECT_EQ(std::fgetc(f), 'd');
    std::fseek(f, 0, SEEK_END);
    // Seeking to the end does not set the end-of-file mark; only a read that finds nothing does.
    // Restoring the position must then clear it.
    std::fgetc(f);
    EXPECT_TRUE(std::feof(f));
    EXPECT_EQ(platform_fsetpos(f, record), 0);
    EXPECT_FALSE(std::feof(f));
    EXPECT_EQ(std::fgetc(f), 'd');
    EXPECT_EQ(platform_ftell(f), 4);
    std::fclose(f);
}

TEST(PlatformStreams, PositionOnPipeFails) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    FILE* f = platform_fdopen(fds[0], "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(platform_fileno(f), fds[0]);
    unsigned char record[8];
    errno = 0;
    // A pipe has no position, so the call must fail with ESPIPE rather than store one.
    EXPECT_EQ(platform_fgetpos(f, record), -1);
    EXPECT_EQ(errno, ESPIPE);
    EXPECT_EQ(platform_ftell(f), -1);
    // This closes fds[0] as well, since the stream took the descriptor over. Only the write end is
    // left to close by hand.
    std::fclose(f);
    ::close(fds[1]);
}

TEST(PlatformStreams, FtellBeyondThirtyTwoBitsOverflows) {
    TempDir dir;
    FILE* f = std::fopen(dir.file("big").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Seeking past the end writes nothing, so no large file is made. Cut to 32 bits this position
    // would be 0, which is why the call has to fail rather than shorten it.
    ASSERT_EQ(::fseeko(f, off_t(1) << 32, SEEK_SET), 0);
    errno = 0;
    EXPECT_EQ(platform_ftell(f), -1);
    EXPECT_EQ(errno, EOVERFLOW);
    std::fclose(f);
}

TEST(PlatformStreams, SetbufStaysInsideFiveHundredTwelveBytes) {
    TempDir dir;
    FILE* f = std::fopen(dir.file("b").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The buffer is followed by guard bytes that glibc's own setbuf would overwrite.
    static char buffer[kSetbufSize + 64];
    std::memset(buffer, 'g', sizeof buffer);
    platform_setbuf(f, buffer);
    // More data than the buffer holds, so the stream has to fill and empty it several times, and
    // every byte must still reach the file.
    std::string data(2000, 'x');
    std::fwrite(data.data(), 1, data.size(), f);
    for (size_t i = kSetbufSize; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'g') << i;
    std::fclose(f);
    EXPECT_EQ(read_all(dir.file("b")), data);
}

TEST(PlatformStreams, StandardStreamsByIndex) {
    EXPECT_EQ(platform_standard_stream(0), stdin);
    EXPECT_EQ(platform_standard_stream(1), stdout);
    EXPECT_EQ(platform_standard_stream(2), stderr);
    EXPECT_EQ(platform_standard_stream(3), nullptr);
    errno = 0;
    EXPECT_EQ(platform_fileno(nullptr), -1);
    EXPECT_EQ(errno, EINVAL);
}

TEST(PlatformStreams, WrappingSizeTimesCountIsRefused) {
    TempDir dir;
    write_file(dir.file("f"), "abc");
    FILE* f = std::fopen(dir.file("f").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[8];
    // 2^32 * (2^32 + 1) wraps to 2^32 * 1 in 64 bits; glibc would report a full count.
    errno = 0;
    EXPECT_EQ(platform_fread(buf, size_t(1) << 32, (size_t(1) << 32) + 1, f), 0u);
    EXPECT_EQ(errno, EINVAL);
    // The refused call must not have moved the stream: all three bytes are still there to read.
    EXPECT_EQ(platform_fread(buf, 1, sizeof buf, f), 3u);
    std::fclose(f);
}

TEST(PlatformStreams, NullBufferIsNeverFollowed) {
    // glibc faults on a null buffer, and takes none even for a request of no bytes.
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    errno = 0;
    EXPECT_EQ(platform_fwrite(nullptr, 1, 4, f), 0u);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(platform_fread(nullptr, 4, 1, f), 0u);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    // A request of no bytes is no error even with a null buffer: it returns 0 and leaves errno
    // alone, whether the size or the count is zero.
    EXPECT_EQ(platform_fwrite(nullptr, 1, 0, f), 0u);
    EXPECT_EQ(platform_fread(nullptr, 0, 9, f), 0u);
    EXPECT_EQ(errno, 0);
    std::fclose(f);
}

TEST(PlatformFiles, RenameNeverReplaces) {
    TempDir dir;
    write_file(dir.file("a"), "A");
    write_file(dir.file("b"), "B");
    errno = 0;
    // The rename of POSIX would silently replace the existing target. This layer refuses with
    // EACCES and leaves both files as they were.
    EXPECT_EQ(platform_rename(dir.file("a").c_str(), dir.file("b").c_str()), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(read_all(dir.file("a")), "A");
    EXPECT_EQ(read_all(dir.file("b")), "B");
    EXPECT_EQ(platform_rename(dir.file("a").c_str(), dir.file("c").c_str()), 0);
    EXPECT_EQ(read_all(dir.file("c")), "A");
    EXPECT_EQ(read_all(dir.file("a")), "<missing>");
    errno = 0;
    EXPECT_EQ(platform_rename(dir.file("a").c_str(), dir.file("d").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformFiles, RemoveDeletesFilesButNotDirectories) {
    TempDir dir;
    write_file(dir.file("f"), "x");
    ASSERT_EQ(::mkdir(dir.file("d").c_str(), 0755), 0);
    EXPECT_EQ(platform_remove(dir.file("f").c_str()), 0);
    EXPECT_EQ(read_all(dir.file("f")), "<missing>");
    errno = 0;
    // The C library's remove also deletes an empty directory. Here a directory is refused with
    // EACCES, and the stat below confirms that it is still there.
    EXPECT_EQ(platform_remove(dir.file("d").c_str()), -1);
    EXPECT_EQ(errno, EACCES);
    struct stat st;
    EXPECT_EQ(::stat(dir.file("d").c_str(), &st), 0);
    errno = 0;
    EXPECT_EQ(platform_remove(dir.file("none").c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformFiles, TmpnamNamesAFreePath) {
    char* own = platform_tmpnam(nullptr);
    ASSERT_NE(own, nullptr);
    // With a null argument the name goes to storage of the function's own, at the same address
    // each time, so a caller must copy a name it wants to keep.
    EXPECT_EQ(platform_tmpnam(nullptr), own);
    char buffer[kTmpnamSize];
    // An arbitrary mark: a call that succeeds must leave errno as it found it.
    errno = 1234;
    EXPECT_EQ(platform_tmpnam(buffer), buffer);
    EXPECT_EQ(errno, 1234);
    EXPECT_LT(std::strlen(buffer), kTmpnamSize);
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link would also count as a name already
    // in use.
    EXPECT_NE(::lstat(buffer, &st), 0);
}

}  // namespace
