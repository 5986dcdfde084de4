// Process bindings: exit, commands, environment, assertions, random numbers and errno.
#include "builtins/runtime/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/process.h"
#include "platform/random.h"
#include "term/fail.h"

TermRef builtin_abort(TermRef application) {
    return binding_call<>(std::move(application), [] {
        // Lines already written must not be lost in a pipe when the process ends.
        std::fflush(stdout);
        std::abort();
    });
}

TermRef builtin_assert(TermRef application) {
    ErrnoKeeper keep;
    TermRef value = frame_argument(application, 1, 1);
    // Only the first byte counts: any atom beginning "K" is true, a pair has no text.
    switch (term_first_char(value)) {
        case 'K': return frame_unit();
        case 'H': fail_assertion(vor_base_name(__FILE__), __LINE__);
        default: return frame_fail();
    }
}

TermRef builtin_exit(TermRef application) {
    // The runtime's exit flushes and closes the streams before the process ends.
    return binding_call<AsInt32>(std::move(application), [](int status) { std::exit(status); });
}

TermRef builtin_getenv(TermRef application) {
    return binding_call<AsText>(std::move(application), [](const char* name) -> const char* {
        return name ? std::getenv(name) : binding_refuse<const char*>(nullptr);
    });
}

TermRef builtin_raise(TermRef application) {
    return binding_call<AsInt32>(std::move(application), platform_raise);
}

TermRef builtin_rand(TermRef application) {
    return binding_call<>(std::move(application), [] { return platform_rand(); });
}

TermRef builtin_rand_max(TermRef application) {
    return binding_call<>(std::move(application), [] { return int{kRandMax}; });
}

TermRef builtin_srand(TermRef application) {
    // The seed parameter is unsigned: the low 32 bits, read without sign.
    return binding_call<AsInt32>(std::move(application),
                                 [](int32_t seed) { platform_srand(static_cast<uint32_t>(seed)); });
}

TermRef builtin_system(TermRef application) {
    return binding_call<AsText>(std::move(application), platform_system);
}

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
    {"abort", 0, builtin_abort},
    {"assert", 1, builtin_assert},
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
    {"exit", 1, builtin_exit},
    {"getenv", 1, builtin_getenv},
    {"raise", 1, builtin_raise},
    {"rand", 0, builtin_rand},
    {"rand_max", 0, builtin_rand_max},
    {"srand", 1, builtin_srand},
    {"system", 1, builtin_system},
};
// clang-format on

}  // namespace

BuiltinRows process_rows() {
    return kProcessRows;
}
