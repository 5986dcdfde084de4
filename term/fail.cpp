// Fatal failures, the debug log and whole-file access.
#include "term/fail.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

void fail_assertion(const char* file, int line) {
    // Standard output first, so lines already written are not lost in a pipe.
    std::fflush(stdout);
    std::fprintf(stderr, "ASSERTION FAILED:%s:%d\n", file, line);
    std::fflush(stderr);
    std::abort();
}

void fail_out_of_memory() {
    // What the program wrote, to standard output and to its own streams, is kept. A flush
    // that fails here can change nothing: the line and the status stay.
    std::fflush(nullptr);
    std::fputs("vor: out of memory\n", stderr);
    std::fflush(stderr);
    std::_Exit(kFailureStatus);
}

void fail_fatal(std::string message) {
    std::fputs("TAVOFAIL: ", stdout);
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    fail_assertion(vor_base_name(__FILE__), __LINE__);
}

void log_append(std::string text) {
    append_to_file("/tmp/tavo.log", std::move(text));
}

std::string read_file(std::string path) {
    std::string content;
    read_file_checked(std::move(path), &content, SIZE_MAX);
    return content;
}

ReadOutcome read_file_checked(std::string path, std::string* content, size_t limit) {
    content->clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ReadOutcome::kUnreadable;
    ReadOutcome outcome = read_stream_checked(f, content, limit);
    VOR_ASSERT(std::fclose(f) == 0);
    return outcome;
}

ReadOutcome read_stream_checked(FILE* f, std::string* content, size_t limit) {
    content->clear();
    ReadOutcome outcome = ReadOutcome::kRead;
    char piece[4095];
    for (;;) {
        size_t n = std::fread(piece, 1, sizeof piece, f);
        if (n == 0) break;
        // A file that never ends, such as /dev/zero, stops here instead of taking all memory.
        if (n > limit - content->size()) {
            outcome = ReadOutcome::kTooLarge;
            break;
        }
        content->append(piece, n);
    }
    if (outcome == ReadOutcome::kRead && std::ferror(f)) outcome = ReadOutcome::kUnreadable;
    if (outcome != ReadOutcome::kRead) content->clear();
    return outcome;
}

void append_to_file(std::string path, std::string text) {
#ifdef VOR_NO_DEBUG_FILES
    // A fuzzing build runs millions of programs, and the debug files would grow without end.
    (void)path;
    (void)text;
    return;
#endif
    int saved = errno;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        ::close(fd);
    }
    errno = saved;
}
