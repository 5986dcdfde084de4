// The stream operations whose names, widths, records or safety differ from glibc's.
//
// Programs hold stream positions in 8-byte records, give setbuf buffers of 512
// bytes and read file positions as 32-bit values. These functions keep those
// shapes and translate to glibc's own types at each call, so glibc never
// writes past memory sized for them. The stream writes also keep glibc out of
// its pushback buffer and note their failures for the last look at the output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// 8: the size of the position record that fgetpos fills and fsetpos reads.
constexpr size_t kPositionRecordSize = 8;
// 512: the size of the buffer a program gives setbuf.
constexpr size_t kSetbufSize = 512;

// Takes a path and a mode text; answers a new stream, or null with errno set. A mode that
// holds an "m" or a comma (glibc's memory-mapped and wide-character modes, on which the
// byte-oriented stream calls fault inside glibc) answers null with EINVAL and opens nothing.
FILE* platform_fopen(const char* path, const char* mode);

// Takes a descriptor and a mode text; answers a new stream over the descriptor, or null with
// errno set. A mode refused by platform_fopen is refused here too; the descriptor stays open.
FILE* platform_fdopen(int descriptor, const char* mode);

// Takes a stream; answers its descriptor, or -1 with EINVAL for no stream.
int platform_fileno(FILE* stream);

// Takes a stream and the address of an 8-byte record; stores the stream's
// position there (little-endian) and answers 0, or -1 with errno set.
int platform_fgetpos(FILE* stream, void* record);

// Takes a stream and the address of a record filled by platform_fgetpos; moves
// the stream there and answers 0, or -1 with errno set.
int platform_fsetpos(FILE* stream, const void* record);

// Takes a stream and a buffer of kSetbufSize bytes, or null; makes the stream
// fully buffered in that buffer, or unbuffered for null.
void platform_setbuf(FILE* stream, char* buffer);

// Takes a stream; answers its position as a 32-bit value, or -1 with errno
// set (EOVERFLOW when the position does not fit in 32 bits).
int32_t platform_ftell(FILE* stream);

// Takes a character and a stream; pushes the character back onto the stream and
// answers it, or answers EOF and changes nothing (errno too) when the stream is
// not open for reading or its last operation was a write: glibc would push the
// character into its output buffer and fault on a later call.
int platform_ungetc(int c, FILE* stream);

// Takes the index of a standard stream (0 input, 1 output, 2 error); answers
// that stream, or null for any other index.
FILE* platform_standard_stream(int index);

// Like fread and fwrite, but a size times count that does not fit in size_t,
// or a null buffer asked for bytes, answers 0 with EINVAL instead of wrapping
// around or faulting; a null buffer asked for no bytes answers 0. platform_fwrite
// is a stream write as below.
size_t platform_fread(void* buffer, size_t size, size_t count, FILE* stream);
size_t platform_fwrite(const void* buffer, size_t size, size_t count, FILE* stream);

// The stream writes: like the C functions of the same names, with two differences.
// A stream open for update whose last operation was a read is first moved to where
// it stands (errno kept): characters pushed back by ungetc are dropped, and the write
// lands at the stream's position, which each character pushed back moved back by one,
// never before the start. glibc would write into its pushback buffer and fault. And a
// write that fails at the stream is noted for the last look at the output
// (platform/output.h).
int platform_fputc(int c, FILE* stream);
int platform_putc(int c, FILE* stream);
int platform_fputs(const char* text, FILE* stream);
int platform_puts(const char* line);
int platform_putchar(int c);
void platform_perror(const char* message);

// Like fflush, but a stream whose flush fails is noted as a stream write is; a
// null stream flushes every stream, and notes nothing.
int platform_fflush(FILE* stream);

// Like fclose; the stream's noted failure is dropped, since the answer reports it.
int platform_fclose(FILE* stream);
