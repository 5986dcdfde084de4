// Directory-listing bindings: opening, reading and closing directory streams.
//
// A stream is the address of a heap block that begins with its entry record,
// so readdir answers the stream's own address until the directory ends. Each
// builtin takes its application (owned); a path or stream of the wrong form
// answers "Z".
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// path: text; the new stream's address, or 0 with errno set (2 for a null or
// empty path).
TermRef builtin_opendir(TermRef application);
// stream: integer; the entry's address, or 0 at the end (errno unchanged) and
// for the stream 0 (errno 9).
TermRef builtin_readdir(TermRef application);
// stream: integer; 0 once the stream is closed and freed, or -1 with errno 9
// for the stream 0 or a stream without its search.
TermRef builtin_closedir(TermRef application);
// No argument; the size of the entry record, 296.
TermRef builtin_dirent(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows directory_rows();
