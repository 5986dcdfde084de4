// What the process is given before a program runs, and what is checked when it ends.
#include "cli/lifetime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory.h"
#include "platform/output.h"
#include "platform/startup.h"
#include "term/fail.h"

namespace {

// Runs as the process ends normally. Output that did not reach its file is reported in one
// line and turns the status into a failure; a reader that has gone is no failure.
void check_output() {
    int e = platform_flush_output();
    if (e == 0) return;
    std::fprintf(stderr, "vor: write error: %s\n", std::strerror(e));
    std::fflush(stderr);
    std::_Exit(kFailureStatus);
}

}  // namespace

void cli_start() {
    if (int e = platform_hold_standard_descriptors()) {
        std::fprintf(stderr, "vor: /dev/null: %s\n", std::strerror(e));
        std::_Exit(kFailureStatus);
    }
    platform_startup();
    platform_memory_bound();
    std::atexit(check_output);
}
