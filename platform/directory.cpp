// Directory searches that fill the entry record programs read, one entry ahead.
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// The waiting entry is a copy: the directory reader reuses its own record on
// the next read, which the look-ahead makes before the program sees the name.
struct DirSearch {
    DIR* dir;
    // 1 when `name` and `type` hold an entry that no read has answered yet.
    int32_t cached;
    // True once the directory has given its last entry; it is not asked again.
    bool ended;
    int32_t type;
    char name[sizeof(dirent::d_name)];
};

// Linux names are at most 255 bytes, so every name fits the record's field.
static_assert(sizeof(dirent::d_name) <= kDirNameSize);

namespace {

// Keeps errno as it was across the reader's own calls.
struct KeepErrno {
    int value = errno;
    ~KeepErrno() { errno = value; }
};

// d_type from the file's mode, for file systems that do not give the kind.
int32_t type_of_mode(mode_t mode) {
    if (S_ISCHR(mode) || S_ISBLK(mode)) return kDirTypeDevice;
    if (S_ISLNK(mode)) return kDirTypeLink;
    if (S_ISDIR(mode)) return kDirTypeDirectory;
    return kDirTypeFile;
}

// d_type of an entry just read: devices, then links, then directories; a link
// is never followed, and anything else is a file.
int32_t type_of_entry(DIR* dir, const dirent* entry) {
    switch (entry->d_type) {
        case DT_CHR:
        case DT_BLK: return kDirTypeDevice;
        case DT_LNK: return kDirTypeLink;
        case DT_DIR: return kDirTypeDirectory;
        case DT_UNKNOWN: break;
        default: return kDirTypeFile;
    }
    struct stat status;
    if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return kDirTypeFile;
    return type_of_mode(status.st_mode);
}

// Reads the next entry into the search's copy; false at the end, for ever.
bool read_next(DirSearch* search) {
    if (search->ended) return false;
    const dirent* entry = ::readdir(search->dir);
    if (!entry) {
        search->ended = true;
        return false;
    }
    std::strcpy(search->name, entry->d_name);
    search->type = type_of_entry(search->dir, entry);
    return true;
}

// The errno of a search that could not start, as programs for vor expect it: a missing
// entry, refused access and a name that is no folder keep their numbers, and every other
// failure (a loop of links, a name too long, too many open files ...) reads as missing.
int search_failure(int error) {
    switch (error) {
        case EACCES:
        case ENOTDIR: return error;
        default: return ENOENT;
    }
}

template <typename Value>
void store(void* record, size_t offset, Value value) {
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

}  // namespace

int32_t platform_dir_hash(const char* name) {
    uint32_t value = 5381;
    const unsigned char* byte = reinterpret_cast<const unsigned char*>(name);
    for (size_t i = 0; i < kDirNameSize - 1 && byte[i] != 0; ++i) value = value * 33 + byte[i];
    return static_cast<int32_t>(value & 0x7fffffffu);
}

DirSearch* platform_dir_open(const char* path) {
    if (!path || !*path) {
        errno = ENOENT;
        return nullptr;
    }
    int before = errno;
    DirSearch* search = static_cast<DirSearch*>(std::malloc(sizeof(DirSearch)));
    if (!search) return nullptr;
    search->cached = 0;
    search->ended = false;
    search->dir = ::opendir(path);
    if (!search->dir) {
        int failure = search_failure(errno);
        std::free(search);
        errno = failure;
        return nullptr;
    }
    // The first entry waits in the search from the start.
    errno = 0;
    if (!read_next(search)) {
        int failure = search_failure(errno);
        ::closedir(search->dir);
        std::free(search);
        errno = failure;
        return nullptr;
    }
    search->cached = 1;
    errno = before;
    return search;
}

int platform_dir_read(void* stream, void* entry, void** result) {
    KeepErrno keep;
    DirSearch* search = platform_dir_stream_search(stream);
    if (!search->cached && !read_next(search)) {
        *result = nullptr;
        return 0;
    }
    search->cached = 0;
    // The name is written before the look-ahead replaces the search's copy.
    size_t length = std::strlen(search->name);
    std::memcpy(static_cast<unsigned char*>(entry) + kDirNameOffset, search->name, length + 1);
    store<uint64_t>(entry, kDirNamlenOffset, length);
    store<int32_t>(entry, kDirTypeOffset, search->type);
    bool more = read_next(search);
    search->cached = more ? 1 : 0;
    store<int32_t>(entry, kDirOffOffset, more ? platform_dir_hash(search->name) : kDirLastOffset);
    store<int32_t>(entry, kDirInoOffset, 0);
    store<uint16_t>(entry, kDirReclenOffset, uint16_t(kDirEntrySize));
    *result = entry;
    return 0;
}

void platform_dir_close(DirSearch* search) {
    KeepErrno keep;
    ::closedir(search->dir);
    std::free(search);
}

DirSearch* platform_dir_stream_search(const void* stream) {
    DirSearch* search;
    std::memcpy(&search, static_cast<const unsigned char*>(stream) + kDirSearchOffset,
                sizeof search);
    return search;
}

void platform_dir_set_stream_search(void* stream, DirSearch* search) {
    std::memcpy(static_cast<unsigned char*>(stream) + kDirSearchOffset, &search, sizeof search);
}
