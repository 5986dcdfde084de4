// Bindings of the runtime library's streams and file operations.
#include "builtins/runtime/stdio.h"

#include <cstdio>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace {

// A stream argument: an integer, as the stream it stands for (null for 0).
struct AsStream {
    // Any integer passes, 0 included, so a null stream does not answer "Z"; each binding decides
    // inside its lambda what 0 means.
    static bool test(const TermRef& argument) { return binding_is_integer(argument); }
    // The integer is the pointer itself: what fopen or stdout answered is turned back into the
    // same FILE*.
    static FILE* take(TermRef& argument) { return static_cast<FILE*>(binding_address(argument)); }
};

// A binding of one stream argument whose int result is f's, or `failure` for 0.
TermRef stream_to_int(TermRef application, int (*f)(FILE*), int failure) {
    return binding_call<AsStream>(std::move(application), [f, failure](FILE* file) {
        return file ? f(file) : binding_refuse(failure);
    });
}

// A binding of one stream argument that answers the unit.
TermRef stream_to_unit(TermRef application, void (*f)(FILE*)) {
    return binding_call<AsStream>(std::move(application), [f](FILE* file) {
        if (file)
            f(file);
        else
            binding_refuse(0);
    });
}

// A binding of a character (low 32 bits) and a stream, with an int result.
TermRef character_to_stream(TermRef application, int (*f)(int, FILE*)) {
    return binding_call<AsInt32, AsStream>(std::move(application), [f](int c, FILE* file) {
        return file ? f(c, file) : binding_refuse(EOF);
    });
}

// A binding of a stream and a position record, with an int result.
TermRef stream_and_record(TermRef application, int (*f)(FILE*, void*)) {
    return binding_call<AsStream, AsAddress>(
        std::move(application), [f](FILE* file, void* address) {
            return file && address ? f(file, address) : binding_refuse(-1);
        });
}

}  // namespace

TermRef builtin_clearerr(TermRef application) {
    // A lambda without captures converts to the plain function pointer that the helper takes.
    return stream_to_unit(std::move(application), [](FILE* f) { std::clearerr(f); });
}

TermRef builtin_rewind(TermRef application) {
    return stream_to_unit(std::move(application), [](FILE* f) { std::rewind(f); });
}

TermRef builtin_fclose(TermRef application) {
    return stream_to_int(std::move(application), platform_fclose, EOF);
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
    // A null stream is the runtime's own request to flush every output stream.
    return binding_call<AsStream>(std::move(application),
                                  [](FILE* file) { return platform_fflush(file); });
}

// A byte comes back as 0 to 255, so byte 0xFF answers 255 and stays distinct from EOF, which is
// -1.
TermRef builtin_fgetc(TermRef application) {
    return stream_to_int(
        std::move(application), [](FILE* f) { return std::fgetc(f); }, EOF);
}

TermRef builtin_getc(TermRef application) {
    // C lets getc be a macro, which has no address to pass and cannot follow std::, hence the bare
    // call inside a lambda. The same holds for putc.
    return stream_to_int(
        std::move(application), [](FILE* f) { return getc(f); }, EOF);
}

TermRef builtin_fileno(TermRef application) {
    return stream_to_int(std::move(application), platform_fileno, -1);
}

TermRef builtin_ftell(TermRef application) {
    // The helper takes a function returning exactly int, so the lambda states that type instead of
    // leaving it to platform_ftell.
    return stream_to_int(
        std::move(application), [](FILE* f) -> int { return platform_ftell(f); }, -1);
}

TermRef builtin_fdopen(TermRef application) {
    return binding_call<AsInt32, AsText>(std::move(application), [](int fd, const char* mode) {
        return mode ? platform_fdopen(fd, mode) : binding_refuse<FILE*>(nullptr);
    });
}

TermRef builtin_fopen(TermRef application) {
    return binding_call<AsText, AsText>(
        std::move(application), [](const char* path, const char* mode) {
            return path && mode ? platform_fopen(path, mode) : binding_refuse<FILE*>(nullptr);
        });
}

TermRef builtin_fgetpos(TermRef application) {
    return stream_and_record(std::move(application), platform_fgetpos);
}

TermRef builtin_fsetpos(TermRef application) {
    // The lambda gives platform_fsetpos the exact type the helper takes; platform_fgetpos already
    // has it.
    return stream_and_record(std::move(application),
                             [](FILE* f, void* record) { return platform_fsetpos(f, record); });
}

TermRef builtin_fgets(TermRef application) {
    return binding_call<AsAddress, AsCount32, AsStream>(
        std::move(application), nullptr, [](void* buffer, int n, FILE* file) {
            return file && (buffer || n == 0) ? std::fgets(static_cast<char*>(buffer), n, file)
                                              : binding_refuse<char*>(nullptr);
        });
}

TermRef builtin_fputc(TermRef application) {
    return character_to_stream(std::move(application), platform_fputc);
}

TermRef builtin_putc(TermRef application) {
    return character_to_stream(std::move(application), platform_putc);
}

TermRef builtin_ungetc(TermRef application) {
    return character_to_stream(std::move(application), platform_ungetc);
}

TermRef builtin_fputs(TermRef application) {
    // Only an address is taken here: a text or raw value answers "Z".
    return binding_call<AsAddress, AsStream>(std::move(application), [](void* text, FILE* file) {
        return file && text ? platform_fputs(static_cast<const char*>(text), file)
                            : binding_refuse(EOF);
    });
}

TermRef builtin_fread(TermRef application) {
    return binding_call<AsAddress, AsCount, AsCount, AsStream>(
        std::move(application), 0, [](void* buffer, int64_t size, int64_t count, FILE* file) {
            size_t element = static_cast<size_t>(size);
            size_t n = static_cast<size_t>(count);
            return file ? platform_fread(buffer, element, n, file) : size_t(binding_refuse(0));
        });
}

TermRef builtin_fwrite(TermRef application) {
    // A negative number answers "Z"; a natural whose 64-bit value is negative (2^63 to
    // 2^64 - 1) is refused as a count.
    return binding_call<AsSourceBuffer, AsNaturalCount, AsNaturalCount, AsStream>(
        std::move(application), 0,
        [](SourceBuffer source, int64_t size, int64_t count, FILE* file) -> int64_t {
            size_t element = static_cast<size_t>(size);
            size_t n = static_cast<size_t>(count);
            if (!file || binding_beyond_value(source, element, n)) return binding_refuse(0);
            return static_cast<int64_t>(platform_fwrite(source.address, element, n, file));
        });
}

TermRef builtin_fseek(TermRef application) {
    return binding_call<AsStream, AsInt32, AsInt32>(
        std::move(application), [](FILE* file, int32_t offset, int whence) {
            // The offset is a 32-bit long: only its low 32 bits count, sign-extended.
            long distance = offset;
            return file ? std::fseek(file, distance, whence) : binding_refuse(-1);
        });
}

TermRef builtin_getchar(TermRef application) {
    return binding_call<>(std::move(application), [] { return std::getchar(); });
}

TermRef builtin_perror(TermRef application) {
    return binding_call<AsText>(std::move(application),
                                [](const char* message) { platform_perror(message); });
}

TermRef builtin_putchar(TermRef application) {
    return binding_call<AsInt32>(std::move(application), [](int c) { return platform_putchar(c); });
}

TermRef builtin_puts(TermRef application) {
    return binding_call<AsText>(std::move(application), [](const char* line) {
        return line ? platform_puts(line) : binding_refuse(EOF);
    });
}

TermRef builtin_remove(TermRef application) {
    return binding_call<AsText>(std::move(application), [](const char* path) {
        return path ? platform_remove(path) : binding_refuse(-1);
    });
}

TermRef builtin_rename(TermRef application) {
    return binding_call<AsText, AsText>(
        std::move(application), [](const char* old_path, const char* new_path) {
            return old_path && new_path ? platform_rename(old_path, new_path) : binding_refuse(-1);
        });
}

TermRef builtin_setbuf(TermRef application) {
    return binding_call<AsStream, AsAddress>(std::move(application), [](FILE* file, void* buffer) {
        if (file)
            platform_setbuf(file, static_cast<char*>(buffer));
        else
            binding_refuse(0);
    });
}

TermRef builtin_stderr(TermRef application) {
    // The number is the usual descriptor: 2 for standard error, 1 for standard output.
    return binding_call<>(std::move(application), [] { return platform_standard_stream(2); });
}

TermRef builtin_stdout(TermRef application) {
    return binding_call<>(std::move(application), [] { return platform_standard_stream(1); });
}

TermRef builtin_tmpfile(TermRef application) {
    // The runtime deletes the file when its stream is closed or the program ends normally.
    return binding_call<>(std::move(application), [] { return std::tmpfile(); });
}

TermRef builtin_tmpnam(TermRef application) {
    // A buffer of 0 is passed on, not refused, since it asks for the runtime's own.
    return binding_call<AsAddress>(std::move(application), [](void* buffer) {
        return platform_tmpnam(static_cast<char*>(buffer));
    });
}

namespace {

// clang-format off
const BuiltinRow kStdioRows[] = {
    {"clearerr", 1, builtin_clearerr},
    {"fclose", 1, builtin_fclose},
    {"fdopen", 2, builtin_fdopen},
    {"feof", 1, builtin_feof},
    {"ferror", 1, builtin_ferror},
    {"fflush", 1, builtin_fflush},
    {"fgetc", 1, builtin_fgetc},
    {"fgetpos", 2, builtin_fgetpos},
    {"fgets", 3, builtin_fgets},
    {"fileno", 1, builtin_fileno},
    {"fopen", 2, builtin_fopen},
    {"fputc", 2, builtin_fputc},
    {"fputs", 2, builtin_fputs},
    {"fread", 4, builtin_fread},
    {"fseek", 3, builtin_fseek},
    {"fsetpos", 2, builtin_fsetpos},
    {"ftell", 1, builtin_ftell},
    {"fwrite", 4, builtin_fwrite},
    {"getc", 1, builtin_getc},
    {"getchar", 0, builtin_getchar},
    {"perror", 1, builtin_perror},
    {"putc", 2, builtin_putc},
    {"putchar", 1, builtin_putchar},
    {"puts", 1, builtin_puts},
    {"remove", 1, builtin_remove},
    {"rename", 2, builtin_rename},
    {"rewind", 1, builtin_rewind},
    {"setbuf", 2, builtin_setbuf},
    {"stderr", 0, builtin_stderr},
    {"stdout", 0, builtin_stdout},
    {"tmpfile", 0, builtin_tmpfile},
    {"tmpnam", 1, builtin_tmpnam},
    {"ungetc", 2, builtin_ungetc},
};
// clang-format on

}  // namespace

// A new row must go in at its place in name order, with a number equal to its builtin's count of
// converters.
BuiltinRows stdio_rows() {
    return kStdioRows;
}
