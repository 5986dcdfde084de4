// Renaming, removing and naming files as programs for vor expect it.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// 100: attempts before tmpnam gives up; each one draws 48 fresh random bits.
constexpr int kTmpnamAttempts = 100;

bool path_exists(const char* path) {
    struct stat st;
    return ::lstat(path, &st) == 0;
}

}  // namespace

int platform_rename(const char* old_path, const char* new_path) {
    if (::renameat2(AT_FDCWD, old_path, AT_FDCWD, new_path, RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) {
        errno = EACCES;
        return -1;
    }
    if (errno != EINVAL) return -1;
    // The file system cannot refuse replacement by itself: test first.
    if (path_exists(new_path)) {
        errno = EACCES;
        return -1;
    }
    return std::rename(old_path, new_path);
}

int platform_remove(const char* path) {
    if (::unlink(path) == 0) return 0;
    if (errno == EISDIR) errno = EACCES;
    return -1;
}

char* platform_tmpnam(char* buffer) {
    static char own[kTmpnamSize];
    char* target = buffer ? buffer : own;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    int saved = errno;
    for (int attempt = 0; attempt < kTmpnamAttempts; ++attempt) {
        unsigned char bits[6];
        if (::getrandom(bits, sizeof bits, 0) != ssize_t(sizeof bits)) return nullptr;
        char name[32] = "/tmp/vor";
        size_t n = std::strlen(name);
        for (unsigned char b : bits) name[n++] = kLetters[b % (sizeof kLetters - 1)];
        name[n] = '\0';
        if (!path_exists(name)) {
            std::memcpy(target, name, n + 1);
            errno = saved;
            return target;
        }
    }
    errno = EEXIST;
    return nullptr;
}
