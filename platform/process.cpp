// Signals and commands in the numbering and behaviour that programs expect.
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/memory.h"

extern char** environ;

namespace {

// The shell that runs commands, as the runtime's command processor.
constexpr char kShell[] = "/bin/sh";

// The Linux signal for an original platform's number, or 0 for none.
int linux_signal(int signal_number) {
    switch (signal_number) {
        case 2: return SIGINT;
        case 4: return SIGILL;
        case 6: return SIGABRT;
        case 8: return SIGFPE;
        case 11: return SIGSEGV;
        case 15: return SIGTERM;
        case 21: return SIGINT;   // the original's Ctrl+Break, an interrupt
        case 22: return SIGABRT;  // the original's own abort number
        default: return 0;
    }
}

}  // namespace

int platform_raise(int signal_number) {
    int sig = linux_signal(signal_number);
    if (sig == 0) {
        errno = EINVAL;
        return -1;
    }
    // A process of the original platform always starts with the default action for every
    // signal, and a program cannot change it; an action or mask inherited from the parent
    // must not keep the signal from ending the process.
    std::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    return std::raise(sig);
}

int platform_system(const char* command) {
    if (command == nullptr) return ::access(kShell, X_OK) == 0 ? 1 : 0;
    posix_spawnattr_t attributes;
    if (int e = posix_spawnattr_init(&attributes)) {
        errno = e;
        return -1;
    }
    // vor ignores SIGPIPE so that its own writes fail with EPIPE; the command gets the
    // default action back, as it would from any shell.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command),
                    nullptr};
    pid_t child;
    platform_memory_unbound();
    int e = posix_spawn(&child, kShell, nullptr, &attributes, argv, environ);
    platform_memory_bound_again();
    posix_spawnattr_destroy(&attributes);
    if (e != 0) {
        errno = e;
        return -1;
    }
    int status;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
