// Process-wide settings the interpreter makes once before a program runs.
#include "platform/startup.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>

void platform_startup() {
    // With SIGPIPE ignored the kernel answers such writes with EPIPE, which the
    // program reads through the result and errno like any other failure.
    std::signal(SIGPIPE, SIG_IGN);
}

int platform_hold_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free number, which is fd: every lower one is open by now. The
        // hold is closed for a command that vor runs, which sees the descriptor as vor found it.
        if (open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC) < 0) return errno;
    }
    return 0;
}
