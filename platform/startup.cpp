// Process-wide settings the interpreter makes once before a program runs.
#include "platform/startup.h"

#include <fcntl.h>
#include <malloc.h>

#include <cerrno>
#include <csignal>

// 2 MiB: blocks this large come straight from the system and go back to it when freed. The
// heap would otherwise keep the scratch of one stage (the parser's, the interning walk's)
// resident in its holes through the next, and its threshold, which follows the largest block
// freed so far, would put ever larger blocks there.
constexpr int kSystemBlockBytes = 2 << 20;

void platform_startup() {
    // With SIGPIPE ignored the kernel answers such writes with EPIPE, which the
    // program reads through the result and errno like any other failure.
    std::signal(SIGPIPE, SIG_IGN);
    mallopt(M_MMAP_THRESHOLD, kSystemBlockBytes);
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
