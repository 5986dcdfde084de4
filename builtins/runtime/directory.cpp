// Directory-listing bindings: opening, reading and closing directory streams.
#include "builtins/runtime/directory.h"

#include <cerrno>
#include <cstdlib>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/directory.h"

namespace {

// 9: the errno of a stream that is not open.
constexpr int kBadStream = EBADF;

// The block is allocated before the search is opened, so a failed allocation leaves no search
// behind and a failed open has only the block to free.
void* open_stream(const char* path) {
    if (!path || !*path) {
        errno = ENOENT;
        return nullptr;
    }
    void* stream = std::malloc(kDirStreamSize);
    if (!stream) return nullptr;
    DirSearch* search = platform_dir_open(path);
    if (!search) {
        std::free(stream);
        return nullptr;
    }
    // malloc leaves the block's contents unset, so the search must be stored before the address
    // goes out: read_stream and close_stream both look it up there.
    platform_dir_set_stream_search(stream, search);
    return stream;
}

void* read_stream(void* stream) {
    // A stream whose search is gone is refused as a closed one.
    if (!stream || !platform_dir_stream_search(stream)) {
        errno = kBadStream;
        return nullptr;
    }
    // Starts null, so a read that stores no entry answers 0.
    void* entry = nullptr;
    platform_dir_read(stream, stream, &entry);
    return entry;
}

int close_stream(void* stream) {
    if (!stream) {
        errno = kBadStream;
        return -1;
    }
    int answer = 0;
    // A stream without a search changes only the answer to -1; its block is still freed below.
    if (DirSearch* search = platform_dir_stream_search(stream)) {
        platform_dir_close(search);
    } else {
        errno = kBadStream;
        answer = -1;
    }
    platform_dir_set_stream_search(stream, nullptr);
    std::free(stream);
    return answer;
}

// clang-format off
const BuiltinRow kDirectoryRows[] = {
    {"closedir", 1, builtin_closedir},
    {"dirent", 0, builtin_dirent},
    {"opendir", 1, builtin_opendir},
    {"readdir", 1, builtin_readdir},
};
// clang-format on

}  // namespace

TermRef builtin_opendir(TermRef application) {
    // A text pair is flattened first, and binding_call holds the resulting text until open_stream
    // returns.
    return binding_call<AsText>(std::move(application), open_stream);
}

TermRef builtin_readdir(TermRef application) {
    return binding_call<AsAddress>(std::move(application), read_stream);
}

TermRef builtin_closedir(TermRef application) {
    return binding_call<AsAddress>(std::move(application), close_stream);
}

TermRef builtin_dirent(TermRef application) {
    // With no forms there is nothing to test, and the cast makes binding_result choose the 64-bit
    // form.
    return binding_call<>(std::move(application), [] { return int64_t(kDirEntrySize); });
}

BuiltinRows directory_rows() {
    return kDirectoryRows;
}
