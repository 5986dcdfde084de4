// The stream operations whose names, widths, records or safety differ from glibc's.
#include "platform/streams.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/output.h"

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

// True, with errno EINVAL, when the mode asks for what the byte-oriented stream calls cannot
// use: a memory mapping ("m") or a wide-character coding (",ccs=...").
bool refuse_mode(const char* mode) {
    if (std::strpbrk(mode, "m,") == nullptr) return false;
    errno = EINVAL;
    return true;
}

// Moves an update stream that last read to where it logically stands, so that a write
// meets no pushed-back characters. glibc counts each character pushed back as one step back
// from where reading had come to, and answers a position before the start as -1 or less;
// such a stream stands at the start. On a stream that cannot seek the move fails, but glibc
// drops the pushback first, and the stream goes on as it would have.
void prepare_write(FILE* stream) {
    if (!__freading(stream) || !__fwritable(stream)) return;
    int saved = errno;
    off_t here = ::ftello(stream);
    if (here >= 0 || ::lseek(::fileno(stream), 0, SEEK_CUR) >= 0)
        ::fseeko(stream, here < 0 ? 0 : here, SEEK_SET);
    else
        ::fseeko(stream, 0, SEEK_CUR);
    errno = saved;
}

// Notes the failure of a write that reached the stream, and answers the write's result.
// A failure that left the stream's error flag clear was no write at all.
template <typename Result>
Result noted(FILE* stream, Result result, bool failed) {
    if (failed && std::ferror(stream)) platform_note_write_failure(stream, errno);
    return result;
}

// Runs one stream write of `stream` that answers EOF when it fails.
template <typename Write>
int stream_write(FILE* stream, Write write) {
    prepare_write(stream);
    int result = write();
    return noted(stream, result, result == EOF);
}

}  // namespace

FILE* platform_fopen(const char* path, const char* mode) {
    return refuse_mode(mode) ? nullptr : std::fopen(path, mode);
}

FILE* platform_fdopen(int descriptor, const char* mode) {
    return refuse_mode(mode) ? nullptr : ::fdopen(descriptor, mode);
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
    prepare_write(stream);
    size_t written = std::fwrite(buffer, size, count, stream);
    return noted(stream, written, written < count && size != 0);
}

int platform_fputc(int c, FILE* stream) {
    return stream_write(stream, [c, stream] { return std::fputc(c, stream); });
}

int platform_putc(int c, FILE* stream) {
    return stream_write(stream, [c, stream] { return putc(c, stream); });
}

int platform_fputs(const char* text, FILE* stream) {
    return stream_write(stream, [text, stream] { return std::fputs(text, stream); });
}

int platform_puts(const char* line) {
    return stream_write(stdout, [line] { return std::puts(line); });
}

int platform_putchar(int c) {
    return stream_write(stdout, [c] { return std::putchar(c); });
}

void platform_perror(const char* message) {
    // perror answers nothing: a failure shows as the error flag it raises.
    bool had_error = std::ferror(stderr);
    std::perror(message);
    noted(stderr, 0, !had_error && std::ferror(stderr));
}

int platform_fflush(FILE* stream) {
    if (!stream) return std::fflush(nullptr);
    int result = std::fflush(stream);
    return noted(stream, result, result == EOF);
}

int platform_fclose(FILE* stream) {
    platform_forget_stream(stream);
    return std::fclose(stream);
}
