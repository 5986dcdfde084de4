// The last look at the output: nothing a program wrote may be lost in silence.
#include "platform/output.h"

#include <cerrno>
#include <cstdio>

namespace {

// The errno of a failed flush, or 0; a reader that has gone is no failure to report.
int flush_failure(FILE* stream) {
    errno = 0;
    if (std::fflush(stream) == 0) return 0;
    int e = errno ? errno : EIO;
    return e == EPIPE ? 0 : e;
}

}  // namespace

int platform_flush_output() {
    // Standard output alone first, so that its failure is the one named.
    if (int e = flush_failure(stdout)) return e;
    return flush_failure(nullptr);
}
