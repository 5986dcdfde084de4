// Process-wide settings the interpreter makes once before a program runs.
#include "platform/startup.h"

#include <csignal>

void platform_startup() {
    // With SIGPIPE ignored the kernel answers such writes with EPIPE, which the
    // program reads through the result and errno like any other failure.
    std::signal(SIGPIPE, SIG_IGN);
}
