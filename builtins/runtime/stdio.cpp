// Bindings of the runtime library's streams and file operations.
#include "builtins/runtime/stdio.h"

#include <cstdio>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace {

FILE* stream_of(const TermRef& argument) {
    return static_cast<FILE*>(binding_address(argument));
}

// The runtime checks its stream parameter and answers a null one with its
// failure value and EINVAL; glibc would fault instead.
int refuse_null(int failure) {
    errno = EINVAL;
    return failure;
}

// A binding of one stream argument whose int result is f's, or `failure` for 0.
TermRef stream_to_int(TermRef application, int (*f)(FILE*), int failure) {
    ErrnoKeeper keep;
    TermRef stream = frame_argument(application, 1, 1);
    if (!binding_is_integer(stream)) return frame_fail();
    FILE* file = stream_of(stream);
    keep.before_call();
    int result = file ? f(file) : refuse_null(failure);
    keep.after_call();
    return binding_int_result(result);
}

// A binding of one stream argument that answers the unit.
TermRef stream_to_unit(TermRef application, void (*f)(FILE*)) {
    ErrnoKeeper keep;
    TermRef stream = frame_argument(application, 1, 1);
    if (!binding_is_integer(stream)) return frame_fail();
    FILE* file = stream_of(stream);
    keep.before_call();
    if (file)
        f(file);
    else
        refuse_null(0);
    keep.after_call();
    return frame_unit();
}

// A binding of a character (low 32 bits) and a stream, with an int result.
TermRef character_to_stream(TermRef application, int (*f)(int, FILE*)) {
    ErrnoKeeper keep;
    TermRef character = frame_argument(application, 1, 2);
    TermRef stream = frame_argument(application, 2, 2);
    if (!binding_is_integer(character) || !binding_is_integer(stream)) return frame_fail();
    int c = binding_int32(character);
    FILE* file = stream_of(stream);
    keep.before_call();
    int result = file ? f(c, file) : refuse_null(EOF);
    keep.after_call();
    return binding_int_result(result);
}

// A binding of a stream and a position record, with an int result.
TermRef stream_and_record(TermRef application, int (*f)(FILE*, void*)) {
    ErrnoKeeper keep;
    TermRef stream = frame_argument(application, 1, 2);
    TermRef record = frame_argument(application, 2, 2);
    if (!binding_is_integer(stream) || !binding_is_integer(record)) return frame_fail();
    FILE* file = stream_of(stream);
    void* address = binding_address(record);
    keep.before_call();
    int result = file && address ? f(file, address) : refuse_null(-1);
    keep.after_call();
    return binding_int_result(result);
}

// A binding of no argument whose 64-bit result is f's.
TermRef no_argument_to_int64(TermRef application, int64_t (*f)()) {
    ErrnoKeeper keep;
    application = TermRef();
    keep.before_call();
    int64_t result = f();
    keep.after_call();
    return binding_int64_result(result);
}

int64_t address_value(const void* p) {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(p));
}

}  // namespace

TermRef builtin_clearerr(TermRef application) {
    return stream_to_unit(std::move(application), [](FILE* f) { std::clearerr(f); });
}

TermRef builtin_rewind(TermRef application) {
    return stream_to_unit(std::move(application), [](FILE* f) { std::rewind(f); });
}

TermRef builtin_fclose(TermRef application) {
    return stream_to_int(
        std::move(application), [](FILE* f) { return std::fclose(f); }, EOF);
}

TermRef builtin_feof(TermRef application) {
    return stream_to_int(
        std::move(application), [](FILE* f) { return std::feof(f); }, 0);
}

TermRef builtin_ferror(TermRef application) {
    return stream_to_int(
        std::move(application), [](FILE* f) { return std::ferror(f); }, 0);
}

TermRef builtin_fflush(TermRef application) {
    ErrnoKeeper keep;
    TermRef stream = frame_argument(application, 1, 1);
    if (!binding_is_integer(stream)) return frame_fail();
    // A null stream is the runtime's own request to flush every output stream.
    FILE* file = stream_of(stream);
    keep.before_call();
    int result = std::fflush(file);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_fgetc(TermRef application) {
    return stream_to_int(
        std::move(application), [](FILE* f) { return std::fgetc(f); }, EOF);
}

TermRef builtin_getc(TermRef application) {
    return stream_to_int(
        std::move(application), [](FILE* f) { return getc(f); }, EOF);
}

TermRef builtin_fileno(TermRef application) {
    return stream_to_int(std::move(application), platform_fileno, -1);
}

TermRef builtin_ftell(TermRef application) {
    return stream_to_int(
        std::move(application), [](FILE* f) -> int { return platform_ftell(f); }, -1);
}

TermRef builtin_fdopen(TermRef application) {
    ErrnoKeeper keep;
    TermRef descriptor = frame_argument(application, 1, 2);
    TermRef mode = frame_argument(application, 2, 2);
    if (!binding_is_integer(descriptor) || !binding_is_text(mode)) return frame_fail();
    int fd = binding_int32(descriptor);
    TextArgument m = binding_text(std::move(mode));
    keep.before_call();
    FILE* result = platform_fdopen(fd, m.address);
    keep.after_call();
    return binding_int64_result(address_value(result));
}

TermRef builtin_fopen(TermRef application) {
    ErrnoKeeper keep;
    TermRef path = frame_argument(application, 1, 2);
    TermRef mode = frame_argument(application, 2, 2);
    if (!binding_is_text(path) || !binding_is_text(mode)) return frame_fail();
    TextArgument p = binding_text(std::move(path));
    TextArgument m = binding_text(std::move(mode));
    keep.before_call();
    FILE* result = std::fopen(p.address, m.address);
    keep.after_call();
    return binding_int64_result(address_value(result));
}

TermRef builtin_fgetpos(TermRef application) {
    return stream_and_record(std::move(application), platform_fgetpos);
}

TermRef builtin_fsetpos(TermRef application) {
    return stream_and_record(std::move(application),
                             [](FILE* f, void* record) { return platform_fsetpos(f, record); });
}

TermRef builtin_fgets(TermRef application) {
    ErrnoKeeper keep;
    TermRef buffer = frame_argument(application, 1, 3);
    TermRef size = frame_argument(application, 2, 3);
    TermRef stream = frame_argument(application, 3, 3);
    if (!binding_is_integer(buffer) || !binding_is_integer(size) || !binding_is_integer(stream))
        return frame_fail();
    char* target = static_cast<char*>(binding_address(buffer));
    int n = binding_int32(size);
    FILE* file = stream_of(stream);
    keep.before_call();
    char* result = file ? std::fgets(target, n, file) : (refuse_null(0), nullptr);
    keep.after_call();
    return binding_int64_result(address_value(result));
}

TermRef builtin_fputc(TermRef application) {
    return character_to_stream(std::move(application),
                               [](int c, FILE* f) { return std::fputc(c, f); });
}

TermRef builtin_putc(TermRef application) {
    return character_to_stream(std::move(application), [](int c, FILE* f) { return putc(c, f); });
}

TermRef builtin_ungetc(TermRef application) {
    return character_to_stream(std::move(application),
                               [](int c, FILE* f) { return std::ungetc(c, f); });
}

TermRef builtin_fputs(TermRef application) {
    ErrnoKeeper keep;
    TermRef text = frame_argument(application, 1, 2);
    TermRef stream = frame_argument(application, 2, 2);
    // Only an address is taken here: a text or raw value answers "Z".
    if (!binding_is_integer(text) || !binding_is_integer(stream)) return frame_fail();
    const char* address = static_cast<const char*>(binding_address(text));
    FILE* file = stream_of(stream);
    keep.before_call();
    int result = file ? std::fputs(address, file) : refuse_null(EOF);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_fread(TermRef application) {
    ErrnoKeeper keep;
    TermRef buffer = frame_argument(application, 1, 4);
    TermRef size = frame_argument(application, 2, 4);
    TermRef count = frame_argument(application, 3, 4);
    TermRef stream = frame_argument(application, 4, 4);
    if (!binding_is_integer(buffer) || !binding_is_integer(size) || !binding_is_integer(count) ||
        !binding_is_integer(stream))
        return frame_fail();
    void* target = binding_address(buffer);
    // Negative sizes and counts reach the runtime as their two's complement.
    size_t element = static_cast<size_t>(binding_int(size));
    size_t n = static_cast<size_t>(binding_int(count));
    FILE* file = stream_of(stream);
    keep.before_call();
    size_t result = file ? platform_fread(target, element, n, file) : size_t(refuse_null(0));
    keep.after_call();
    return binding_uint64_result(result);
}

TermRef builtin_fwrite(TermRef application) {
    ErrnoKeeper keep;
    TermRef buffer = frame_argument(application, 1, 4);
    TermRef size = frame_argument(application, 2, 4);
    TermRef count = frame_argument(application, 3, 4);
    TermRef stream = frame_argument(application, 4, 4);
    if (!binding_is_text(buffer) || !binding_is_natural(size) || !binding_is_natural(count) ||
        !binding_is_integer(stream))
        return frame_fail();
    TextArgument source = binding_text(std::move(buffer));
    size_t element = static_cast<size_t>(binding_int(size));
    size_t n = static_cast<size_t>(binding_int(count));
    FILE* file = stream_of(stream);
    keep.before_call();
    size_t result =
        file ? platform_fwrite(source.address, element, n, file) : size_t(refuse_null(0));
    keep.after_call();
    return binding_int64_result(static_cast<int64_t>(result));
}

TermRef builtin_fseek(TermRef application) {
    ErrnoKeeper keep;
    TermRef stream = frame_argument(application, 1, 3);
    TermRef offset = frame_argument(application, 2, 3);
    TermRef origin = frame_argument(application, 3, 3);
    if (!binding_is_integer(stream) || !binding_is_integer(offset) || !binding_is_integer(origin))
        return frame_fail();
    FILE* file = stream_of(stream);
    // The offset is a 32-bit long: only its low 32 bits count, sign-extended.
    long distance = binding_int32(offset);
    int whence = binding_int32(origin);
    keep.before_call();
    int result = file ? std::fseek(file, distance, whence) : refuse_null(-1);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_getchar(TermRef application) {
    ErrnoKeeper keep;
    application = TermRef();
    keep.before_call();
    int result = std::getchar();
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_perror(TermRef application) {
    ErrnoKeeper keep;
    TermRef message = frame_argument(application, 1, 1);
    if (!binding_is_text(message)) return frame_fail();
    TextArgument m = binding_text(std::move(message));
    keep.before_call();
    std::perror(m.address);
    keep.after_call();
    return frame_unit();
}

TermRef builtin_putchar(TermRef application) {
    ErrnoKeeper keep;
    TermRef character = frame_argument(application, 1, 1);
    if (!binding_is_integer(character)) return frame_fail();
    int c = binding_int32(character);
    keep.before_call();
    int result = std::putchar(c);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_puts(TermRef application) {
    ErrnoKeeper keep;
    TermRef line = frame_argument(application, 1, 1);
    if (!binding_is_text(line)) return frame_fail();
    TextArgument l = binding_text(std::move(line));
    keep.before_call();
    int result = std::puts(l.address);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_remove(TermRef application) {
    ErrnoKeeper keep;
    TermRef path = frame_argument(application, 1, 1);
    if (!binding_is_text(path)) return frame_fail();
    TextArgument p = binding_text(std::move(path));
    keep.before_call();
    int result = platform_remove(p.address);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_rename(TermRef application) {
    ErrnoKeeper keep;
    TermRef old_path = frame_argument(application, 1, 2);
    TermRef new_path = frame_argument(application, 2, 2);
    if (!binding_is_text(old_path) || !binding_is_text(new_path)) return frame_fail();
    TextArgument from = binding_text(std::move(old_path));
    TextArgument to = binding_text(std::move(new_path));
    keep.before_call();
    int result = platform_rename(from.address, to.address);
    keep.after_call();
    return binding_int_result(result);
}

TermRef builtin_setbuf(TermRef application) {
    ErrnoKeeper keep;
    TermRef stream = frame_argument(application, 1, 2);
    TermRef buffer = frame_argument(application, 2, 2);
    if (!binding_is_integer(stream) || !binding_is_integer(buffer)) return frame_fail();
    FILE* file = stream_of(stream);
    char* target = static_cast<char*>(binding_address(buffer));
    keep.before_call();
    if (file)
        platform_setbuf(file, target);
    else
        refuse_null(0);
    keep.after_call();
    return frame_unit();
}

TermRef builtin_stderr(TermRef application) {
    return no_argument_to_int64(std::move(application),
                                [] { return address_value(platform_standard_stream(2)); });
}

TermRef builtin_stdout(TermRef application) {
    return no_argument_to_int64(std::move(application),
                                [] { return address_value(platform_standard_stream(1)); });
}

TermRef builtin_tmpfile(TermRef application) {
    return no_argument_to_int64(std::move(application),
                                [] { return address_value(std::tmpfile()); });
}

TermRef builtin_tmpnam(TermRef application) {
    ErrnoKeeper keep;
    TermRef buffer = frame_argument(application, 1, 1);
    if (!binding_is_integer(buffer)) return frame_fail();
    char* target = static_cast<char*>(binding_address(buffer));
    keep.before_call();
    char* result = platform_tmpnam(target);
    keep.after_call();
    return binding_int64_result(address_value(result));
}
