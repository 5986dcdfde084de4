// Process bindings: exit, commands, environment, assertions, random numbers and errno.
//
// Each builtin takes its application (owned) and answers its result. An argument of the
// wrong form answers "Z" before anything is called, with errno left as it was.
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// abort: flushes standard output and ends the process abnormally.
TermRef builtin_abort(TermRef application);
// assert of a truth value: "I" for an atom beginning "K"; for one beginning "H", the
// assertion line on standard error (standard output flushed first) and an abnormal end;
// "Z" for anything else.
TermRef builtin_assert(TermRef application);
// exit of a status (low 32 bits): the runtime's exit, streams flushed.
TermRef builtin_exit(TermRef application);
// getenv of a name text: the address of the variable's value text, or 0 when it is unset.
TermRef builtin_getenv(TermRef application);
// raise of a signal in the original platform's numbering: the signal ends the process, or
// -1 with EINVAL for a number that stands for none.
TermRef builtin_raise(TermRef application);
// rand: the next value of the generator, 0 to 32767; rand_max: 32767.
TermRef builtin_rand(TermRef application);
TermRef builtin_rand_max(TermRef application);
// srand of a seed (low 32 bits, unsigned): restarts the generator's sequence; "I".
TermRef builtin_srand(TermRef application);
// system of a command text: the command's exit status through sh, -1 when it did not exit
// normally; for the null address, non-zero when sh is there.
TermRef builtin_system(TermRef application);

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
