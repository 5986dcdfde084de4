// The stream, file and descriptor bindings, called through the registry.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "binding_test_util.h"
#include "platform/startup.h"
#include "tests/support/temp_folder.h"

namespace {

// A temporary folder of the test's own, removed with everything in it.
struct TempDir : test_support::TempFolder {
    TempDir() : TempFolder("stdio") {}
    // A path inside the folder as a raw value, whose payload the runtime reads.
    TermRef file(const char* name) const { return raw(path + "/" + name); }
    // Makes the file with the content given; answers whether it could.
    bool make(const std::string& name, const char* content) const {
        FILE* f = std::fopen((path + "/" + name).c_str(), "wb");
        if (!f) return false;
        std::fputs(content, f);
        return std::fclose(f) == 0;
    }
    std::string content(const char* name) const {
        std::string s;
        FILE* f = std::fopen((path + "/" + name).c_str(), "rb");
        if (!f) return "<missing>";
        int c;
        while ((c = std::fgetc(f)) != EOF) s += char(c);
        std::fclose(f);
        return s;
    }
};

// The answers are compared as atom text. A negative integer is written with a leading 0, so -1
// reads "01". "I" is the answer of calls that return nothing in C, and "Z" that of arguments
// refused for their form.
std::string text_of(const TermRef& t) {
    return term_atom_text(t);
}

TEST(StdioBindings, WriteAFileAndReadItBack) {
    TempDir dir;
    TermRef out = call_builtin("fopen", {dir.file("data"), raw("wb")});
    ASSERT_NE(text_of(out), "0");
    // The payload holds a NUL byte: fwrite copies count bytes, not a C string.
    std::string payload("hel\0lo", 6);
    // With an element size of 1 the answer counts bytes, so all six show up in it.
    TermRef wrote = call_builtin("fwrite", {raw(payload), integer(1), integer(6), out});
    EXPECT_EQ(text_of(wrote), "6");
    EXPECT_EQ(text_of(call_builtin("ftell", {out})), "6");
    // The stream must be closed before the content is read: until then the bytes may sit in its
    // buffer and not in the file.
    EXPECT_EQ(text_of(call_builtin("fclose", {out})), "0");
    EXPECT_EQ(dir.content("data"), payload);

    TermRef in = call_builtin("fopen", {dir.file("data"), raw("rb")});
    ASSERT_NE(text_of(in), "0");
    char buffer[16];
    // The fill makes a byte written past the six that were read visible at buffer[6].
    std::memset(buffer, 'x', sizeof buffer);
    // Asks for 16 bytes where the file holds 6. The short read is no error, but it sets the
    // end-of-file flag that feof reports further down.
    TermRef got = call_builtin("fread", {address_of(buffer), integer(1), integer(16), in});
    EXPECT_EQ(text_of(got), "6");
    EXPECT_EQ(std::string(buffer, 6), payload);
    EXPECT_EQ(buffer[6], 'x');
    EXPECT_EQ(text_of(call_builtin("fgetc", {in})), "01");
    EXPECT_EQ(text_of(call_builtin("getc", {in})), "01");
    // C promises only a nonzero answer here, so no exact value is expected.
    EXPECT_NE(text_of(call_builtin("feof", {in})), "0");
    EXPECT_EQ(text_of(call_builtin("ferror", {in})), "0");
    EXPECT_EQ(text_of(call_builtin("clearerr", {in})), "I");
    // clearerr drops the flag but does not move the position, which is still at the end; rewind is
    // what makes the next fgetc deliver the first byte, 'h', which is 104.
    EXPECT_EQ(text_of(call_builtin("feof", {in})), "0");
    EXPECT_EQ(text_of(call_builtin("rewind", {in})), "I");
    EXPECT_EQ(text_of(call_builtin("fgetc", {in})), "104");
    EXPECT_EQ(text_of(call_builtin("fclose", {in})), "0");
}

// Every write goes to the same stream, so the single content check at the end proves both the
// bytes and their order.
TEST(StdioBindings, WriteTakesTextsRawValuesAndAddresses) {
    TempDir dir;
    TermRef out = call_builtin("fopen", {dir.file("w"), raw("w")});
    ASSERT_NE(text_of(out), "0");
    // A text atom reaches the runtime whole, brackets included.
    EXPECT_EQ(text_of(call_builtin("fwrite", {text("ab"), integer(1), integer(4), out})), "4");
    // A text pair is joined into one text for the call.
    TermRef pair = term_new_pair(text("cd"), text("e"));
    // The joined text is [cd[e]], which is 7 bytes with its brackets.
    EXPECT_EQ(text_of(call_builtin("fwrite", {pair, integer(1), integer(7), out})), "7");
    static const char memory[] = "MEM";
    // One element of three bytes: the answer counts elements, so it is 1 and not 3.
    EXPECT_EQ(text_of(call_builtin("fwrite", {address_of(memory), integer(3), integer(1), out})),
              "1");
    // fputs promises no particular value on success, so the check only rules out -1.
    EXPECT_NE(text_of(call_builtin("fputs", {address_of(memory), out})), "01");
    // The low 32 bits of 2^32 + 65 are 65, an 'A', and the answer is the character written, not
    // the argument as given.
    EXPECT_EQ(text_of(call_builtin("fputc", {integer((int64_t(1) << 32) + 65), out})), "65");
    EXPECT_EQ(text_of(call_builtin("putc", {integer('!'), out})), "33");
    EXPECT_EQ(text_of(call_builtin("fclose", {out})), "0");
    EXPECT_EQ(dir.content("w"), "[ab][cd[e]]MEMMEMA!");
}

// Moves around in a ten-digit file, where the digit at each offset is the offset itself, so a
// wrong position shows at once in the character read.
TEST(StdioBindings, PositionsAndSeeks) {
    TempDir dir;
    TermRef f = call_builtin("fopen", {dir.file("p"), raw("w+")});
    ASSERT_NE(text_of(f), "0");
    call_builtin("fwrite", {raw("0123456789"), integer(1), integer(10), f});
    char record[16];
    // The fill marks what fgetpos must leave alone: byte 8 still holding 0x55 shows that the write
    // did not run on past the first eight bytes of the record.
    std::memset(record, 0x55, sizeof record);
    // A stream opened for update needs a positioning call or a flush between writing and reading;
    // this seek is also that step.
    EXPECT_EQ(text_of(call_builtin("fseek", {f, integer(3), integer(SEEK_SET)})), "0");
    EXPECT_EQ(text_of(call_builtin("fgetpos", {f, address_of(record)})), "0");
    EXPECT_EQ(record[8], 0x55);
    EXPECT_EQ(text_of(call_builtin("fgetc", {f})), "51");
    // The fgetc before moved the position to 4. Restoring the record takes it back to 3, so the
    // same '3', which is 51, is read a second time.
    EXPECT_EQ(text_of(call_builtin("fsetpos", {f, address_of(record)})), "0");
    EXPECT_EQ(text_of(call_builtin("fgetc", {f})), "51");
    // Only the offset's low 32 bits count: 2^32 + 1 seeks to 1.
    EXPECT_EQ(text_of(call_builtin("fseek", {f, integer((int64_t(1) << 32) + 1), integer(0)})),
              "0");
    EXPECT_EQ(text_of(call_builtin("ftell", {f})), "1");
    // Two before the end of ten bytes is offset 8.
    EXPECT_EQ(text_of(call_builtin("fseek", {f, integer(-2), integer(SEEK_END)})), "0");
    EXPECT_EQ(text_of(call_builtin("ftell", {f})), "8");
    // The pushed-back 'z' lives in the stream only. The getc after it takes it out again, and the
    // file still continues with "89".
    EXPECT_EQ(text_of(call_builtin("ungetc", {integer('z'), f})), "122");
    EXPECT_EQ(text_of(call_builtin("getc", {f})), "122");
    char line[8];
    // A size of 8 allows seven characters, but only two are left before the end. That still counts
    // as success, so the answer is the buffer's own address; the next fgets finds nothing at all
    // and answers null.
    TermRef got = call_builtin("fgets", {address_of(line), integer(8), f});
    EXPECT_EQ(text_of(got), text_of(address_of(line)));
    EXPECT_STREQ(line, "89");
    EXPECT_EQ(text_of(call_builtin("fgets", {address_of(line), integer(8), f})), "0");
    EXPECT_EQ(text_of(call_builtin("fflush", {f})), "0");
    char buffer[512];
    EXPECT_EQ(text_of(call_builtin("setbuf", {f, address_of(buffer)})), "I");
    EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0");
}

TEST(StdioBindings, UngetcOnAStreamThatIsNotReadingChangesNothing) {
    // ungetc on a stream open only for writing put the character into glibc's buffers, and
    // the next write or close faulted.
    TempDir dir;
    struct Case {
        const char* mode;
        // Written before ungetc: an update stream that last wrote is not reading either.
        const char* before;
        const char* content;
    };
    const Case cases[] = {
        {"w", "", "B"},    {"w", "x", "xB"},   {"a", "", "oldB"},    {"a", "x", "oldxB"},
        {"w+", "x", "xB"}, {"r+", "x", "xBd"}, {"a+", "x", "oldxB"}, {"wb", "", "B"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "u" + std::to_string(n++);
        ASSERT_TRUE(dir.make(name, "old"));
        TermRef f = call_builtin("fopen", {dir.file(name.c_str()), raw(c.mode)});
        ASSERT_NE(text_of(f), "0") << c.mode;
        for (const char* b = c.before; *b; ++b) call_builtin("fputc", {integer(*b), f});
        errno = 4321;
        EXPECT_EQ(text_of(call_builtin("ungetc", {integer('A'), f})), "01") << c.mode;
        EXPECT_EQ(errno, 4321) << c.mode;
        EXPECT_EQ(text_of(call_builtin("fputc", {integer('B'), f})), "66") << c.mode;
        EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0") << c.mode;
        EXPECT_EQ(dir.content(name.c_str()), c.content) << c.mode << " " << c.before;
    }
    // A stream that is reading takes the character back, whether read-only or for update.
    for (const char* mode : {"r", "r+", "a+"}) {
        TermRef f = call_builtin("fopen", {dir.file("u0"), raw(mode)});
        ASSERT_NE(text_of(f), "0") << mode;
        EXPECT_EQ(text_of(call_builtin("fgetc", {f})), "66") << mode;
        EXPECT_EQ(text_of(call_builtin("ungetc", {integer('z'), f})), "122") << mode;
        EXPECT_EQ(text_of(call_builtin("fgetc", {f})), "122") << mode;
        EXPECT_EQ(text_of(call_builtin("fgetc", {f})), "01") << mode;
        EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0") << mode;
    }
}

// 10000: more than a stream's buffer, so that glibc writes the block past the buffer.
constexpr int kBlockSize = 10000;

// Writes to the stream by the binding named: fputc and putc write 'B', fputs and fwrite "CD",
// and block kBlockSize bytes 'x' through fwrite.
TermRef write_by(const std::string& binding, const TermRef& f) {
    static char text[] = "CD";
    if (binding == "fputc" || binding == "putc") return call_builtin(binding, {integer('B'), f});
    if (binding == "fputs") return call_builtin("fputs", {address_of(text), f});
    if (binding == "fwrite") return call_builtin("fwrite", {raw("CD"), integer(1), integer(2), f});
    return call_builtin("fwrite",
                        {raw(std::string(kBlockSize, 'x')), integer(1), integer(kBlockSize), f});
}

TEST(StdioBindings, AWriteAfterUngetcOnAnUpdateStreamLandsAtTheStreamsPosition) {
    // ungetc as the first operation on an update stream, then a write with no positioning
    // between, wrote into glibc's pushback buffer and faulted.
    TempDir dir;
    const std::string block(kBlockSize, 'x');
    struct Case {
        const char* mode;
        // Before the write, in order: g reads a character, u pushes back 'A'.
        const char* before;
        const char* write;
        std::string content;
    };
    const Case cases[] = {
        {"r+", "u", "fputc", "Bello"},
        {"w+", "u", "fputc", "B"},
        {"a+", "u", "fputc", "helloB"},
        {"r+", "u", "putc", "Bello"},
        {"w+", "u", "fputs", "CD"},
        {"r+", "u", "fwrite", "CDllo"},
        {"r+", "u", "block", block},
        {"w+", "u", "block", block},
        {"a+", "u", "block", "hello" + block},
        {"r+", "uu", "fputc", "Bello"},
        // Pushed back after a read: the write lands where the reading had come to.
        {"r+", "gu", "fputc", "Bello"},
        {"r+", "ggug", "fputc", "heBlo"},
        // Each character pushed back moves the position back by one, never before the start:
        // glibc's pushback area had moved the write elsewhere.
        {"r+", "guu", "fputc", "Bello"},
        {"r+", "gguuu", "fputc", "Bello"},
        {"r+", "ggguu", "fputc", "hBllo"},
        {"r+", "gggguu", "block", "he" + block},
        // At the start of an empty file the position after ungetc is undefined: the move fails.
        {"w+", "gu", "fputc", "B"},
        // A read, then a write, as glibc already had it.
        {"r+", "g", "fputc", "hBllo"},
        {"r+", "gg", "block", "he" + block},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "w" + std::to_string(n++);
        ASSERT_TRUE(dir.make(name, "hello"));
        std::string label = std::string(c.mode) + " " + c.before + " " + c.write;
        TermRef f = call_builtin("fopen", {dir.file(name.c_str()), raw(c.mode)});
        ASSERT_NE(text_of(f), "0") << label;
        for (const char* b = c.before; *b; ++b) {
            if (*b == 'g') {
                call_builtin("fgetc", {f});
            } else {
                EXPECT_EQ(text_of(call_builtin("ungetc", {integer('A'), f})), "65") << label;
            }
        }
        errno = 4321;
        TermRef answer = write_by(c.write, f);
        EXPECT_NE(text_of(answer), "01") << label;
        EXPECT_EQ(errno, 4321) << label;
        EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0") << label;
        EXPECT_EQ(dir.content(name.c_str()), c.content) << label;
    }
    // A stream that cannot seek: the move fails, the pushback is dropped all the same.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    TermRef s = call_builtin("fdopen", {integer(ends[0]), raw("r+")});
    ASSERT_NE(text_of(s), "0");
    EXPECT_EQ(text_of(call_builtin("ungetc", {integer('A'), s})), "65");
    EXPECT_EQ(text_of(write_by("block", s)), std::to_string(kBlockSize));
    EXPECT_EQ(text_of(call_builtin("fclose", {s})), "0");
    std::string got(kBlockSize + 1, '\0');
    EXPECT_EQ(::recv(ends[1], got.data(), got.size(), MSG_WAITALL), kBlockSize);
    EXPECT_EQ(got.substr(0, kBlockSize), block);
    ::close(ends[1]);
    // A write, then a read, as glibc already had it: the read goes on after the write.
    TermRef f = call_builtin("fopen", {dir.file("w0"), raw("r+")});
    ASSERT_NE(text_of(f), "0");
    EXPECT_EQ(text_of(call_builtin("fputc", {integer('Z'), f})), "90");
    EXPECT_EQ(text_of(call_builtin("fgetc", {f})), "101");
    EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0");
    EXPECT_EQ(dir.content("w0"), "Zello");
}

TEST(StdioBindings, MemoryMappedAndWideModesOpenNothing) {
    // Modes with "m" or ",ccs=" reached glibc, whose memory-mapped and wide streams the byte
    // calls crashed in (a fault in fread, an abort in the move before a write).
    TempDir dir;
    ASSERT_TRUE(dir.make("m.txt", "one\ntwo\n"));
    const char* modes[] = {"rm", "rbm", "r,ccs=UTF-8", "w+,ccs=UTF-8", "a,ccs=UTF-16LE", "r+m", ","};
    for (const char* mode : modes) {
        for (const char* name : {"m.txt", "new.txt"}) {
            errno = 0;
            EXPECT_EQ(text_of(call_builtin("fopen", {dir.file(name), raw(mode)})), "0")
                << mode << " " << name;
            EXPECT_EQ(errno, EINVAL) << mode << " " << name;
        }
        EXPECT_EQ(dir.content("new.txt"), "<missing>") << mode;
        EXPECT_EQ(dir.content("m.txt"), "one\ntwo\n") << mode;
        // fdopen refuses the same modes and leaves the descriptor open.
        int fd = ::open((dir.path + "/m.txt").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        errno = 0;
        EXPECT_EQ(text_of(call_builtin("fdopen", {integer(fd), raw(mode)})), "0") << mode;
        EXPECT_EQ(errno, EINVAL) << mode;
        EXPECT_EQ(::fcntl(fd, F_GETFD), 0) << mode;
        ::close(fd);
    }
    // Every other mode reaches the C library as before.
    for (const char* mode : {"r", "rb", "r+", "re", "rc"}) {
        TermRef f = call_builtin("fopen", {dir.file("m.txt"), raw(mode)});
        ASSERT_NE(text_of(f), "0") << mode;
        EXPECT_EQ(text_of(call_builtin("fgetc", {f})), "111") << mode;
        EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0") << mode;
    }
}

TEST(StdioBindings, DescriptorsAndPipes) {
    platform_startup();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // One thread can write first and read later because these few bytes fit in the pipe's kernel
    // buffer; a payload larger than that buffer would block here for good.
    EXPECT_EQ(text_of(call_builtin("write", {integer(fds[1]), raw("hello"), integer(5)})), "5");
    char buffer[8] = {};
    // A read on a pipe gives what is there and does not wait to fill the count: 5 of the 8 bytes
    // asked for.
    EXPECT_EQ(text_of(call_builtin("read", {integer(fds[0]), address_of(buffer), integer(8)})),
              "5");
    EXPECT_STREQ(buffer, "hello");
    // A text pair given as the buffer is one contiguous text for the call.
    TermRef pair = term_new_pair(text("ab"), text("c"));
    EXPECT_EQ(text_of(call_builtin("write", {integer(fds[1]), pair, integer(7)})), "7");
    // Clearing all 8 bytes leaves a NUL behind the 7 that are read next, which the string
    // comparison needs.
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(text_of(call_builtin("read", {integer(fds[0]), address_of(buffer), integer(7)})),
              "7");
    EXPECT_STREQ(buffer, "[ab[c]]");

    // The stream takes over the write end. Its fclose closes the descriptor too, so the test must
    // not close fds[1] again.
    TermRef stream = call_builtin("fdopen", {integer(fds[1]), raw("w")});
    ASSERT_NE(text_of(stream), "0");
    EXPECT_EQ(text_of(call_builtin("fileno", {stream})), std::to_string(fds[1]));
    // The character may wait in the stream's buffer; the fclose that follows flushes it into the
    // pipe.
    call_builtin("fputc", {integer('Q'), stream});
    EXPECT_EQ(text_of(call_builtin("fclose", {stream})), "0");
    EXPECT_EQ(text_of(call_builtin("read", {integer(fds[0]), address_of(buffer), integer(8)})),
              "1");
    EXPECT_EQ(buffer[0], 'Q');
    // With the last write end closed, an empty pipe reports end of file as 0. Were a write end
    // still open, this read would wait forever.
    EXPECT_EQ(text_of(call_builtin("read", {integer(fds[0]), address_of(buffer), integer(8)})),
              "0");

    int again[2];
    ASSERT_EQ(::pipe(again), 0);
    ::close(again[0]);
    errno = 0;
    // Writing to a pipe without a reader raises SIGPIPE, whose default action ends the process.
    // EPIPE can be seen here only if the signal does not have that effect.
    EXPECT_EQ(text_of(call_builtin("write", {integer(again[1]), raw("x"), integer(1)})), "01");
    EXPECT_EQ(errno, EPIPE);
    ::close(again[1]);
    ::close(fds[0]);
    errno = 0;
    // No descriptor is opened between the close and this read, so the number is still unused and
    // gives EBADF.
    EXPECT_EQ(text_of(call_builtin("read", {integer(fds[0]), address_of(buffer), integer(1)})),
              "01");
    EXPECT_EQ(errno, EBADF);
}

// Each file holds its own name as its single byte, so the content tells which file a path leads to
// after a rename.
TEST(StdioBindings, FilesAreRenamedAndRemovedSafely) {
    TempDir dir;
    for (const char* name : {"a", "b"}) {
        TermRef f = call_builtin("fopen", {dir.file(name), raw("w")});
        call_builtin("fputc", {integer(name[0]), f});
        call_builtin("fclose", {f});
    }
    errno = 0;
    // The plain POSIX rename would silently replace an existing target. The binding refuses
    // instead, and both files stay: "b" keeps its byte and "a" can still be renamed to "c".
    EXPECT_EQ(text_of(call_builtin("rename", {dir.file("a"), dir.file("b")})), "01");
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(dir.content("b"), "b");
    EXPECT_EQ(text_of(call_builtin("rename", {dir.file("a"), dir.file("c")})), "0");
    EXPECT_EQ(dir.content("c"), "a");
    EXPECT_EQ(text_of(call_builtin("remove", {dir.file("c")})), "0");
    EXPECT_EQ(dir.content("c"), "<missing>");
    // A directory, though empty, is not removed by the binding; it is left to the temporary
    // folder's own cleanup.
    ASSERT_EQ(::mkdir((dir.path + "/d").c_str(), 0755), 0);
    EXPECT_EQ(text_of(call_builtin("remove", {dir.file("d")})), "01");
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("fopen", {dir.file("none"), raw("r")})), "0");
    EXPECT_EQ(errno, ENOENT);
}

TEST(StdioBindings, StandardStreamsAndTemporaries) {
    TermRef out = call_builtin("stdout", {});
    EXPECT_EQ(text_of(out), text_of(call_builtin("stdout", {})));
    // The answer is the process's own stream object, so output through the bindings and through
    // C++ code shares one buffer and keeps its order.
    EXPECT_EQ(text_of(out), text_of(address_of(stdout)));
    EXPECT_EQ(text_of(call_builtin("stderr", {})), text_of(address_of(stderr)));
    EXPECT_NE(text_of(out), text_of(call_builtin("stderr", {})));

    // Without a buffer, both calls answer the same address, so a name that is to be kept must be
    // copied before the next call.
    TermRef own = call_builtin("tmpnam", {integer(0)});
    EXPECT_NE(text_of(own), "0");
    EXPECT_EQ(text_of(call_builtin("tmpnam", {integer(0)})), text_of(own));
    char name[260];
    EXPECT_EQ(text_of(call_builtin("tmpnam", {address_of(name)})), text_of(address_of(name)));
    EXPECT_EQ(std::strncmp(name, "/tmp/", 5), 0);

    TermRef t = call_builtin("tmpfile", {});
    ASSERT_NE(text_of(t), "0");
    EXPECT_EQ(text_of(call_builtin("fputc", {integer('x'), t})), "120");
    // Besides going back to the start, rewind is the positioning step required between the write
    // and the read.
    EXPECT_EQ(text_of(call_builtin("rewind", {t})), "I");
    EXPECT_EQ(text_of(call_builtin("fgetc", {t})), "120");
    EXPECT_EQ(text_of(call_builtin("fclose", {t})), "0");
}

TEST(StdioBindings, StandardOutputAndInput) {
    testing::internal::CaptureStdout();
    TermRef a = call_builtin("puts", {text("hi")});
    TermRef b = call_builtin("putchar", {integer((int64_t(1) << 32) + 65)});
    TermRef c = call_builtin("puts", {raw("raw")});
    // Pushes buffered output out while standard output is still redirected to the capture.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[hi]\nA"
              "raw\n");
    // Checked once the capture has ended, so a failure message cannot mix with the captured text.
    EXPECT_NE(text_of(a), "01");
    EXPECT_EQ(text_of(b), "65");

    testing::internal::CaptureStderr();
    // perror prints the message for the current errno, so the value is set after the capture
    // starts, and the binding must bring it to the runtime unchanged.
    errno = ENOENT;
    EXPECT_EQ(text_of(call_builtin("perror", {raw("where")})), "I");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("where: ") + std::strerror(ENOENT) + "\n");

    // Makes getchar meet the end at once instead of waiting for a terminal. The change lasts for
    // the whole process, so tests that run later find stdin at /dev/null too.
    ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
    EXPECT_EQ(text_of(call_builtin("getchar", {})), "01");
}

// The form of the refusal follows each function's own failure value: -1 where C returns an int or
// a position, 0 for feof and for the element count of fread.
TEST(StdioBindings, NullStreamIsRefusedNotFollowed) {
    const char* names[] = {"fclose", "fgetc", "getc", "fileno", "ftell"};
    for (const char* name : names) {
        errno = 0;
        EXPECT_EQ(text_of(call_builtin(name, {integer(0)})), "01") << name;
        EXPECT_EQ(errno, EINVAL) << name;
    }
    EXPECT_EQ(text_of(call_builtin("feof", {integer(0)})), "0");
    EXPECT_EQ(text_of(call_builtin("clearerr", {integer(0)})), "I");
    char buffer[8];
    EXPECT_EQ(
        text_of(call_builtin("fread", {address_of(buffer), integer(1), integer(8), integer(0)})),
        "0");
    EXPECT_EQ(text_of(call_builtin("fputs", {address_of("x"), integer(0)})), "01");
    // For fflush a null stream is the runtime's own request to flush all streams.
    EXPECT_EQ(text_of(call_builtin("fflush", {integer(0)})), "0");
}

// Holds no expected answer, since each row must give "Z". The arguments are moved into the call,
// so a row can be run only once.
struct RefusedCase {
    const char* name;
    std::vector<TermRef> args;
};

TEST(StdioBindings, WrongKindsAnswerZAndTouchNothing) {
    TempDir dir;
    TermRef out = call_builtin("fopen", {dir.file("z"), raw("w")});
    ASSERT_NE(text_of(out), "0");
    // Not every row is about a kind: fwrite also refuses a negative size or count, and fputs,
    // unlike puts, takes its text only as an address. The fread row has a null buffer as well as a
    // real count, and its "Z" shows that the kind decides before the null is looked at.
    std::vector<RefusedCase> cases = {
        {"fclose", {text("abc")}},
        {"fgetc", {real(1.0)}},
        {"putchar", {atom("004")}},
        {"fputs", {text("abc"), out}},
        {"fputs", {raw("abc"), out}},
        {"fputc", {real(65.0), out}},
        {"fwrite", {raw("abc"), integer(-1), integer(3), out}},
        {"fwrite", {raw("abc"), integer(1), integer(-3), out}},
        {"fwrite", {raw("abc"), atom("004"), integer(3), out}},
        {"fwrite", {real(1.0), integer(1), integer(3), out}},
        {"fwrite", {atom("004"), integer(1), integer(3), out}},
        {"fwrite", {raw("abc"), integer(1), integer(3), text("s")}},
        {"fread", {integer(0), integer(1), real(1.0), out}},
        {"fopen", {real(1.0), raw("r")}},
        {"fopen", {dir.file("q"), atom("K")}},
        {"fdopen", {text("1"), raw("w")}},
        {"fdopen", {integer(1), atom("004")}},
        {"fseek", {out, real(1.0), integer(0)}},
        {"fgets", {text("b"), integer(8), out}},
        {"fgetpos", {out, raw("12345678")}},
        {"setbuf", {out, text("b")}},
        {"puts", {atom("K")}},
        {"puts", {real(1.0)}},
        {"perror", {atom("004")}},
        {"remove", {real(1.0)}},
        {"rename", {dir.file("z"), atom("I")}},
        {"tmpnam", {text("b")}},
        {"read", {integer(0), text("b"), integer(1)}},
        {"write", {integer(1), real(1.0), integer(1)}},
        {"write", {text("1"), raw("x"), integer(1)}},
        {"ungetc", {integer('a'), raw("s")}},
        {"ferror", {term_new_pair(atom("a"), atom("b"))}},
    };
    for (RefusedCase& c : cases) {
        // A known value that must survive the call: a refusal by form neither reaches a failing
        // runtime call nor reports through errno, unlike the null refusals.
        errno = 2468;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), "Z") << c.name;
        EXPECT_EQ(errno, 2468) << c.name;
    }
    EXPECT_EQ(text_of(call_builtin("fclose", {out})), "0");
    // Read after fclose, so a byte left in the buffer would show. "" also proves that the refused
    // rename left the file in place, and "<missing>" that fopen with a bad mode created nothing.
    EXPECT_EQ(dir.content("z"), "");
    EXPECT_EQ(dir.content("q"), "<missing>");
}

TEST(StdioBindings, FreadRefusesNegativeSizesAndCounts) {
    TempDir dir;
    TermRef f = call_builtin("fopen", {dir.file("n"), raw("w+")});
    ASSERT_NE(text_of(f), "0");
    char buffer[4];
    // A negative count is refused even beside a zero element size, which would read nothing.
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("fread", {address_of(buffer), integer(0), integer(-1), f})),
              "0");
    EXPECT_EQ(errno, EINVAL);
    // -1 times -1 would wrap in 64 bits to a size of one byte.
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("fread", {address_of(buffer), integer(-1), integer(-1), f})),
              "0");
    EXPECT_EQ(errno, EINVAL);
    call_builtin("fclose", {f});
}

}  // namespace

namespace {

// Added to a small number, it leaves the low 32 bits as they were, so a binding that passes on or
// refuses the whole 64-bit value gives a different result.
const int64_t kHigh = int64_t(1) << 32;

TEST(StdioBindings, ThirtyTwoBitParametersGetTheLowBits) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Counts of 2^32 + n reach the descriptor functions as n.
    EXPECT_EQ(text_of(call_builtin("write",
                                   {integer(kHigh + fds[1]), raw("abcdef"), integer(kHigh + 4)})),
              "4");
    char buffer[16] = {};
    // Takes three of the four bytes written and leaves the 'd' in the pipe for the stream opened
    // next.
    EXPECT_EQ(
        text_of(call_builtin("read", {integer(fds[0]), address_of(buffer), integer(kHigh + 3)})),
        "3");
    EXPECT_STREQ(buffer, "abc");
    TermRef stream = call_builtin("fdopen", {integer(kHigh + fds[0]), raw("r")});
    ASSERT_NE(text_of(stream), "0");
    ::close(fds[1]);
    // A size of 2^32 + 2 lets fgets read one byte and its NUL.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(text_of(call_builtin("fgets", {address_of(buffer), integer(kHigh + 2), stream})),
              text_of(address_of(buffer)));
    // The buffer was filled with 'x' before the call, so the NUL after the 'd' must come from
    // fgets.
    EXPECT_STREQ(buffer, "d");
    EXPECT_EQ(text_of(call_builtin("fclose", {stream})), "0");

    TermRef f = call_builtin("tmpfile", {});
    ASSERT_NE(text_of(f), "0");
    call_builtin("fwrite", {raw("0123456789"), integer(1), integer(10), f});
    // The origin is 32 bits wide too: 2^32 + SEEK_END is SEEK_END.
    EXPECT_EQ(text_of(call_builtin("fseek", {f, integer(-3), integer(kHigh + SEEK_END)})), "0");
    // Three before the end of ten bytes is 7.
    EXPECT_EQ(text_of(call_builtin("ftell", {f})), "7");
    EXPECT_EQ(text_of(call_builtin("ungetc", {integer(kHigh + 'q'), f})), "113");
    EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0");
}

// The expected answer varies by row because the functions fail differently, with -1 or with 0,
// while errno is EINVAL for them all.
struct NullCase {
    const char* name;
    std::vector<TermRef> args;
    const char* expected;
};

TEST(StdioBindings, NullTextsAndBuffersAreRefusedNotFollowed) {
    // A null text or buffer address used to reach glibc, which faults on it.
    TempDir dir;
    // A working stream open for reading and writing, so that a refusal can only be due to the null
    // argument.
    TermRef f = call_builtin("tmpfile", {});
    ASSERT_NE(text_of(f), "0");
    std::vector<NullCase> cases;
    cases.push_back({"fputs", {integer(0), f}, "01"});
    cases.push_back({"puts", {integer(0)}, "01"});
    cases.push_back({"fopen", {integer(0), raw("r")}, "0"});
    // The name is good and only the mode is null. The file must not be created on the way to the
    // refusal, which the last check of the test confirms.
    cases.push_back({"fopen", {dir.file("m"), integer(0)}, "0"});
    cases.push_back({"fdopen", {integer(1), integer(0)}, "0"});
    cases.push_back({"fgets", {integer(0), integer(8), f}, "0"});
    cases.push_back({"fread", {integer(0), integer(1), integer(8), f}, "0"});
    cases.push_back({"fwrite", {integer(0), integer(1), integer(8), f}, "0"});
    for (NullCase& c : cases) {
        // Cleared for each row, so that an EINVAL cannot be left over from the one before.
        errno = 0;
        EXPECT_EQ(text_of(call_builtin(c.name, std::move(c.args))), c.expected) << c.name;
        EXPECT_EQ(errno, EINVAL) << c.name;
    }
    // Nothing is touched when no byte is asked for.
    errno = 0;
    EXPECT_EQ(text_of(call_builtin("fwrite", {integer(0), integer(1), integer(0), f})), "0");
    EXPECT_EQ(errno, 0);
    EXPECT_EQ(text_of(call_builtin("fclose", {f})), "0");
    EXPECT_EQ(dir.content("m"), "<missing>");
}

}  // namespace
