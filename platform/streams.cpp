// The stream operations whose names, widths or records differ from glibc's.
#include "platform/streams.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstring>

namespace {

// True when size * count cannot be represented, which glibc would wrap.
bool product_overflows(size_t size, size_t count) {
    return size != 0 && count > SIZE_MAX / size;
}

// True when the request must be refused: its size wraps, or it asks for bytes
// of a null buffer, which glibc would follow.
bool refuse_request(const void* buffer, size_t size, size_t count) {
    if (!product_overflows(size, count) && (buffer || size == 0 || count == 0)) return false;
    errno = EINVAL;
    return true;
}

}  // namespace

FILE* platform_fdopen(int descriptor, const char* mode) {
    return ::fdopen(descriptor, mode);
}

int platform_fileno(FILE* stream) {
    if (!stream) {
        errno = EINVAL;
        return -1;
    }
    return ::fileno(stream);
}

int platform_fgetpos(FILE* stream, void* record) {
    off_t position = ::ftello(stream);
    if (position < 0) return -1;
    int64_t value = position;
    unsigned char bytes[kPositionRecordSize];
    for (size_t i = 0; i < kPositionRecordSize; ++i) bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
    std::memcpy(record, bytes, kPositionRecordSize);
    return 0;
}

int platform_fsetpos(FILE* stream, const void* record) {
    unsigned char bytes[kPositionRecordSize];
    std::memcpy(bytes, record, kPositionRecordSize);
    uint64_t value = 0;
    for (size_t i = 0; i < kPositionRecordSize; ++i) value |= uint64_t(bytes[i]) << (8 * i);
    return ::fseeko(stream, off_t(int64_t(value)), SEEK_SET) == 0 ? 0 : -1;
}

void platform_setbuf(FILE* stream, char* buffer) {
    // glibc's setbuf assumes a buffer of BUFSIZ (8192) bytes; the program's holds 512.
    if (buffer)
        std::setvbuf(stream, buffer, _IOFBF, kSetbufSize);
    else
        std::setvbuf(stream, nullptr, _IONBF, 0);
}

int32_t platform_ftell(FILE* stream) {
    off_t position = ::ftello(stream);
    if (position < 0) return -1;
    if (position > INT32_MAX) {
        errno = EOVERFLOW;
        return -1;
    }
    return int32_t(position);
}

int platform_ungetc(int c, FILE* stream) {
    // Only a stream that is reading may take a character back, as the original runtime has
    // it: an update stream that last wrote must be flushed or moved first.
    if (!__freadable(stream) || __fwriting(stream)) return EOF;
    return std::ungetc(c, stream);
}

FILE* platform_standard_stream(int index) {
    switch (index) {
        case 0: return stdin;
        case 1: return stdout;
        case 2: return stderr;
        default: return nullptr;
    }
}

size_t platform_fread(void* buffer, size_t size, size_t count, FILE* stream) {
    if (refuse_request(buffer, size, count)) return 0;
    // glibc's fread takes no null buffer, even for a request of no bytes.
    if (!buffer) return 0;
    return std::fread(buffer, size, count, stream);
}

size_t platform_fwrite(const void* buffer, size_t size, size_t count, FILE* stream) {
    if (refuse_request(buffer, size, count)) return 0;
    if (!buffer) return 0;
    return std::fwrite(buffer, size, count, stream);
}
