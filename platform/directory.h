// Directory searches that fill the entry record programs read, one entry ahead.
//
// A directory stream is one heap block of kDirStreamSize bytes that the program
// holds by address: the entry record (kDirEntrySize bytes) first, then at
// kDirSearchOffset the address of its DirSearch. Each read answers the entry
// that waits in the search and at once reads the one after it, so d_off can
// give the hash of the following name; the wait ends in "no entry" for ever.
// Names are the file system's bytes, listed in its own order.
#pragma once

#include <cstddef>
#include <cstdint>

// The entry record, little-endian; the gaps at 10 (6 bytes) and 289 (7 bytes)
// are never written.
constexpr size_t kDirEntrySize = 296;
constexpr size_t kDirInoOffset = 0;      // 4 bytes, signed: always 0
constexpr size_t kDirOffOffset = 4;      // 4 bytes, signed: hash of the next name
constexpr size_t kDirReclenOffset = 8;   // 2 bytes, unsigned: the record size
constexpr size_t kDirNamlenOffset = 16;  // 8 bytes, unsigned: the name's length
constexpr size_t kDirTypeOffset = 24;    // 4 bytes, signed: the entry's kind
constexpr size_t kDirNameOffset = 28;    // the NUL-terminated name
constexpr size_t kDirNameSize = 261;     // 260 bytes of name and its NUL

// The stream block: the entry record, then the 8-byte address of its search.
constexpr size_t kDirSearchOffset = 296;
constexpr size_t kDirStreamSize = 304;

// d_off of the last entry: no entry follows.
constexpr int32_t kDirLastOffset = 0x7fffffff;

// d_type by the entry's kind, as programs for vor test it.
constexpr int32_t kDirTypeDevice = 0x2000;
constexpr int32_t kDirTypeDirectory = 0x4000;
constexpr int32_t kDirTypeFile = 0x8000;
constexpr int32_t kDirTypeLink = 0xC000;

// The state of one search, owned by its stream.
struct DirSearch;

// Takes a NUL-terminated path; answers a new search whose first entry already
// waits, or null with errno set: 13 when access is denied, 20 for a path that
// is no directory, the allocator's number when no memory is left for the
// search, and 2 for every other failure (a null or empty path, a missing
// directory, an empty listing, a loop of links, a name too long, too many
// open files ...). errno is unchanged on success.
DirSearch* platform_dir_open(const char* path);

// Takes a stream, the entry record to fill and a result cell. Stores in the
// result the address of the filled entry, or null at the end of the directory
// (and on every later call, without looking at the directory again). Always
// answers 0 and leaves errno as it was. The stream must hold a search.
int platform_dir_read(void* stream, void* entry, void** result);

// Takes a search (consumed); ends it and frees it. errno is left as it was.
void platform_dir_close(DirSearch* search);

// The address of the search that a stream holds, or null.
DirSearch* platform_dir_stream_search(const void* stream);
// Stores a search address (null for none) in a stream.
void platform_dir_set_stream_search(void* stream, DirSearch* search);

// Takes a name; answers its 31-bit hash: 5381, then value * 33 + byte modulo
// 2^32 for each unsigned byte up to the NUL (at most 260), with bit 31 cleared.
int32_t platform_dir_hash(const char* name);
