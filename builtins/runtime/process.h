// Process bindings: exit, commands, environment, assertions, random numbers and errno.
//
// Each builtin takes its application (owned) and answers its result. An argument of the
// wrong form answers "Z" before anything is called, with errno left as it was.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// The program's errno, as an int result.
TermRef builtin_errno(TermRef application);

// The errno constants: Linux's own numbers, which errno answers for those errors.
TermRef builtin_eacces(TermRef application);
TermRef builtin_ebadf(TermRef application);
TermRef builtin_econnaborted(TermRef application);
TermRef builtin_efault(TermRef application);
TermRef builtin_eintr(TermRef application);
TermRef builtin_einval(TermRef application);
TermRef builtin_eio(TermRef application);
TermRef builtin_emfile(TermRef application);
TermRef builtin_enfile(TermRef application);
TermRef builtin_enodev(TermRef application);
TermRef builtin_enomem(TermRef application);
TermRef builtin_enotsock(TermRef application);
TermRef builtin_enxio(TermRef application);
TermRef builtin_eopnotsupp(TermRef application);
TermRef builtin_eoverflow(TermRef application);
TermRef builtin_ewouldblock(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows process_rows();
