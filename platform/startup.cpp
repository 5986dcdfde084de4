// Process-wide settings the interpreter makes once before a program runs.
#include "platform/startup.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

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

namespace {

// The file held in place of the closed standard descriptors, as its device and inode: every
// one of them is an opening of the same file.
struct HeldFile {
    bool held = false;
    dev_t device = 0;
    ino_t inode = 0;
};

HeldFile& held_file() {
    static HeldFile file;
    return file;
}

// "vor-closed": the name the kernel shows for the hold, in /proc/<pid>/fd of vor.
constexpr char kHoldName[] = "vor-closed";

// An empty file of vor's own that can never grow or be written, on a descriptor above the
// standard three; -1 where the system has none. Being vor's own, it is told apart from every
// file a name can reach, /dev/null included, except through vor's own descriptors.
int make_hold() {
    int made = memfd_create(kHoldName, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (made < 0) return -1;
    int seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
    int moved = fcntl(made, F_ADD_SEALS, seals) == 0 ? fcntl(made, F_DUPFD_CLOEXEC, 3) : -1;
    close(made);
    return moved;
}

// Opens the hold in the direction given, at the lowest free number; -1 with errno set where
// it cannot be opened.
int open_hold(int hold, int direction) {
    if (hold < 0) return -1;
    std::string path = "/proc/self/fd/" + std::to_string(hold);
    return open(path.c_str(), direction | O_CLOEXEC);
}

// Notes the file on the descriptor as the one that vor holds.
void note_held(int descriptor) {
    struct stat info;
    if (fstat(descriptor, &info) == 0) held_file() = HeldFile{true, info.st_dev, info.st_ino};
}

}  // namespace

int platform_hold_standard_descriptors() {
    int hold = -1;
    bool made = false;
    int error = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (!made) {
            hold = make_hold();
            made = true;
        }
        // open takes the lowest free number, which is fd: every lower one is open by now. The
        // hold is closed for a command that vor runs, which sees the descriptor as vor found it.
        int direction = fd == 0 ? O_WRONLY : O_RDONLY;
        int held = open_hold(hold, direction);
        if (held >= 0) {
            note_held(held);
            continue;
        }
        // Without a hold of its own, or without /proc to open it by (and so without a name
        // that reaches it), vor holds /dev/null, which any program may name.
        if (open("/dev/null", direction | O_CLOEXEC) < 0) {
            error = errno;
            break;
        }
    }
    if (hold >= 0) close(hold);
    return error;
}

bool platform_is_held_file(int descriptor) {
    struct stat info;
    if (fstat(descriptor, &info) != 0) return false;
    const HeldFile& file = held_file();
    return file.held && file.device == info.st_dev && file.inode == info.st_ino;
}
