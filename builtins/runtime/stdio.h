// Bindings of the runtime library's streams and file operations.
//
// Streams, buffers and position records are plain integers, the addresses the
// runtime gives and reads; 0 stands for no stream. Each builtin takes its
// application (owned) and answers the runtime's result in its form; a stream
// argument of 0, and a null text or buffer that the runtime would read or fill,
// are refused the runtime's way (its failure value, EINVAL), except a stream
// of 0 given to fflush, which means every stream.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// stream: integer; answers the unit.
TermRef builtin_clearerr(TermRef application);
TermRef builtin_rewind(TermRef application);
// stream: integer; int result.
TermRef builtin_fclose(TermRef application);
TermRef builtin_feof(TermRef application);
TermRef builtin_ferror(TermRef application);
TermRef builtin_fflush(TermRef application);
TermRef builtin_fgetc(TermRef application);
TermRef builtin_getc(TermRef application);
TermRef builtin_fileno(TermRef application);
// stream: integer; the 32-bit position, sign-extended.
TermRef builtin_ftell(TermRef application);
// descriptor: integer (low 32 bits), mode: text; the new stream or 0.
TermRef builtin_fdopen(TermRef application);
// path: text, mode: text; the new stream or 0.
TermRef builtin_fopen(TermRef application);
// stream: integer, position record: integer (8 bytes); int result.
TermRef builtin_fgetpos(TermRef application);
TermRef builtin_fsetpos(TermRef application);
// buffer: integer, size: integer (low 32 bits), stream: integer; the buffer or 0.
TermRef builtin_fgets(TermRef application);
// character: integer (low 32 bits), stream: integer; int result.
TermRef builtin_fputc(TermRef application);
TermRef builtin_putc(TermRef application);
// The same; -1 with nothing changed for a stream that is not open for reading,
// or whose last operation was a write.
TermRef builtin_ungetc(TermRef application);
// address of NUL-terminated text: integer, stream: integer; int result.
TermRef builtin_fputs(TermRef application);
// buffer, element size, count, stream: integers; the element count read,
// unsigned.
TermRef builtin_fread(TermRef application);
// buffer: text, element size: natural, count: natural, stream: integer; the
// element count written.
TermRef builtin_fwrite(TermRef application);
// stream: integer, offset and origin: integers (low 32 bits); int result.
TermRef builtin_fseek(TermRef application);
// No argument; the character read from standard input, -1 at its end.
TermRef builtin_getchar(TermRef application);
// message: text; writes it and errno's message to standard error; the unit.
TermRef builtin_perror(TermRef application);
// character: integer (low 32 bits); int result.
TermRef builtin_putchar(TermRef application);
// line: text; int result.
TermRef builtin_puts(TermRef application);
// path: text; int result. A directory is not removed.
TermRef builtin_remove(TermRef application);
// old path, new path: texts; int result. An existing file is not replaced.
TermRef builtin_rename(TermRef application);
// stream: integer, buffer of 512 bytes: integer (0 for none); the unit.
TermRef builtin_setbuf(TermRef application);
// No argument; the standard error or standard output stream.
TermRef builtin_stderr(TermRef application);
TermRef builtin_stdout(TermRef application);
// No argument; a new temporary stream or 0.
TermRef builtin_tmpfile(TermRef application);
// buffer: integer (0 for the runtime's own); the address of the name or 0.
TermRef builtin_tmpnam(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows stdio_rows();
