// Fatal failures, the debug log and whole-file access.
//
// A broken internal invariant ends the process at once with the line
// "ASSERTION FAILED:<file>:<line>" on standard error. Nothing here reports to
// the running program.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// 128: the status of every failure that is not the program's own. The parent sees only the
// low 8 bits of a status, so the most negative 32-bit integer would read as success.
constexpr int kFailureStatus = 128;

// Flushes every stream, standard output included, so that what the program wrote is not lost,
// writes the line "vor: out of memory" on standard error and ends the process at once with
// kFailureStatus: the tables may be half built, and nothing is left to clean up.
[[noreturn]] void fail_out_of_memory();

// Writes the assertion line for file:line and ends the process abnormally.
[[noreturn]] void fail_assertion(const char* file, int line);

// Checks an internal invariant; the file named is the source file's own name.
#define VOR_ASSERT(cond) ((cond) ? (void)0 : fail_assertion(vor_base_name(__FILE__), __LINE__))

// The last path component of a compile-time file name.
constexpr const char* vor_base_name(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

// Writes "TAVOFAIL: " + message + "\n" to standard output, then its own
// assertion line, then ends the process abnormally.
[[noreturn]] void fail_fatal(std::string message);

// Appends the text, with no newline added, to "/tmp/tavo.log".
void log_append(std::string text);

// The whole content of a file, byte for byte; "" when it cannot be opened. A read that fails
// ends the content as if the file had ended there.
std::string read_file(std::string path);

// How reading a whole file went.
enum class ReadOutcome {
    kRead,        // the content is the whole file
    kUnreadable,  // the file did not open, or a read failed
    kTooLarge,    // the file holds more than the limit
};

// Reads the whole file into content, byte for byte, stopping once it would hold more than
// limit bytes; content is left empty unless the answer is kRead.
ReadOutcome read_file_checked(std::string path, std::string* content, size_t limit);

// As read_file_checked, from a stream open for reading, which the caller keeps and closes:
// a file that can be read only once (a pipe, a FIFO) is read through the opening that
// found it readable.
ReadOutcome read_stream_checked(std::FILE* stream, std::string* content, size_t limit);

// Appends every byte of the text to the file, creating it when absent. A file
// that cannot be opened or written is passed over, and errno is left as it was.
void append_to_file(std::string path, std::string text);
