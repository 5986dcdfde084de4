// The last look at the output: nothing a program wrote may be lost in silence.
#include "platform/output.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

// The first failed write of each stream still open, in the order they failed. A stream has at
// most one entry, and closing it drops the entry, so the table holds no more than the streams
// open at once. It is never destroyed: the last look at the output runs at exit, after the
// destructors of statics made since it was registered.
std::vector<std::pair<FILE*, int>>& write_failures() {
    static auto* failures = new std::vector<std::pair<FILE*, int>>;
    return *failures;
}

// The errno noted for a failed write of the stream, or 0.
int noted_failure(FILE* stream) {
    for (const auto& [noted, error] : write_failures())
        if (noted == stream) return error;
    return 0;
}

// The errno of a failed flush, or 0; a reader that has gone is no failure to report.
int flush_failure(FILE* stream) {
    errno = 0;
    if (std::fflush(stream) == 0) return 0;
    int e = errno ? errno : EIO;
    return e == EPIPE ? 0 : e;
}

}  // namespace

void platform_note_write_failure(FILE* stream, int error) {
    if (error == EPIPE || noted_failure(stream)) return;
    write_failures().emplace_back(stream, error ? error : EIO);
}

void platform_forget_stream(FILE* stream) {
    auto& failures = write_failures();
    failures.erase(std::remove_if(failures.begin(), failures.end(),
                                  [stream](const auto& entry) { return entry.first == stream; }),
                   failures.end());
}

int platform_flush_output() {
    // Every stream is flushed before any failure is named: the process ends without another.
    int standard = flush_failure(stdout);
    int others = flush_failure(nullptr);
    if (int e = noted_failure(stdout)) return e;
    if (standard) return standard;
    for (const auto& [stream, error] : write_failures())
        if (stream != stdout) return error;
    return others;
}
