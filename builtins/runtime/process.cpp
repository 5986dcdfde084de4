// Process bindings: exit, commands, environment, assertions, random numbers and errno.
#include "builtins/runtime/process.h"

#include <cerrno>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"

TermRef builtin_errno(TermRef application) {
    // The keeper puts the program's errno in place just before the read.
    return binding_call<>(std::move(application), [] { return errno; });
}

// Each errno constant answers Linux's own number, so that a program can compare it with
// what errno answers after a failed call.
#define VOR_ERRNO_CONSTANT(name, value)                                           \
    TermRef builtin_##name(TermRef application) {                                 \
        return binding_call<>(std::move(application), [] { return int{value}; }); \
    }

VOR_ERRNO_CONSTANT(eacces, EACCES)
VOR_ERRNO_CONSTANT(ebadf, EBADF)
VOR_ERRNO_CONSTANT(econnaborted, ECONNABORTED)
VOR_ERRNO_CONSTANT(efault, EFAULT)
VOR_ERRNO_CONSTANT(eintr, EINTR)
VOR_ERRNO_CONSTANT(einval, EINVAL)
VOR_ERRNO_CONSTANT(eio, EIO)
VOR_ERRNO_CONSTANT(emfile, EMFILE)
VOR_ERRNO_CONSTANT(enfile, ENFILE)
VOR_ERRNO_CONSTANT(enodev, ENODEV)
VOR_ERRNO_CONSTANT(enomem, ENOMEM)
VOR_ERRNO_CONSTANT(enotsock, ENOTSOCK)
VOR_ERRNO_CONSTANT(enxio, ENXIO)
VOR_ERRNO_CONSTANT(eopnotsupp, EOPNOTSUPP)
VOR_ERRNO_CONSTANT(eoverflow, EOVERFLOW)
VOR_ERRNO_CONSTANT(ewouldblock, EWOULDBLOCK)

namespace {

// clang-format off
const BuiltinRow kProcessRows[] = {
    {"abort", 0, builtin_unbuilt},
    {"assert", 1, builtin_unbuilt},
    {"eacces", 0, builtin_eacces},
    {"ebadf", 0, builtin_ebadf},
    {"econnaborted", 0, builtin_econnaborted},
    {"efault", 0, builtin_efault},
    {"eintr", 0, builtin_eintr},
    {"einval", 0, builtin_einval},
    {"eio", 0, builtin_eio},
    {"emfile", 0, builtin_emfile},
    {"enfile", 0, builtin_enfile},
    {"enodev", 0, builtin_enodev},
    {"enomem", 0, builtin_enomem},
    {"enotsock", 0, builtin_enotsock},
    {"enxio", 0, builtin_enxio},
    {"eopnotsupp", 0, builtin_eopnotsupp},
    {"eoverflow", 0, builtin_eoverflow},
    {"errno", 0, builtin_errno},
    {"ewouldblock", 0, builtin_ewouldblock},
    {"exit", 1, builtin_unbuilt},
    {"getenv", 1, builtin_unbuilt},
    {"raise", 1, builtin_unbuilt},
    {"rand", 0, builtin_unbuilt},
    {"rand_max", 0, builtin_unbuilt},
    {"srand", 1, builtin_unbuilt},
    {"system", 1, builtin_unbuilt},
};
// clang-format on

}  // namespace

BuiltinRows process_rows() {
    return kProcessRows;
}
