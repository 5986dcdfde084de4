// Time bindings: the calendar time, its broken-down form and its texts.
#include "builtins/runtime/time.h"

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/clock.h"

TermRef builtin_asctime(TermRef application) {
    return binding_call<AsAddress>(std::move(application), platform_asctime);
}

TermRef builtin_ctime(TermRef application) {
    return binding_call<AsAddress>(std::move(application), platform_ctime);
}

TermRef builtin_difftime(TermRef application) {
    // The order gives the sign: 100 and 40 answer 60.0, while 40 and 100 answer -60.0.
    return binding_call<AsInteger, AsInteger>(std::move(application), platform_difftime);
}

TermRef builtin_gmtime(TermRef application) {
    // The record is shared with localtime, so a later call of either overwrites it; a program that
    // needs both must copy the first out.
    return binding_call<AsAddress>(std::move(application), platform_gmtime);
}

TermRef builtin_localtime(TermRef application) {
    return binding_call<AsAddress>(std::move(application), platform_localtime);
}

TermRef builtin_mktime(TermRef application) {
    // The record is written as well as read, so it must be writable: 32 January comes back as 1
    // February.
    return binding_call<AsAddress>(std::move(application), platform_mktime);
}

TermRef builtin_strftime(TermRef application) {
    return binding_call<AsAddress, AsCount, AsText, AsAddress>(
        std::move(application), 0,
        [](void* buffer, int64_t size, const char* format, void* record) {
            size_t written = platform_strftime(static_cast<char*>(buffer),
                                               static_cast<size_t>(size), format, record);
            // A result of 0 is ambiguous, since a format that yields no characters also gives it.
            return static_cast<uint64_t>(written);
        });
}

TermRef builtin_time(TermRef application) {
    // The time is answered in either case; an address of 0 just means it is not stored as well.
    return binding_call<AsAddress>(std::move(application), platform_time);
}

TermRef builtin_time_t(TermRef application) {
    // The braces make the compiler reject a constant that does not fit an int.
    return binding_call<>(std::move(application), [] { return int{kTimeValueSize}; });
}

namespace {

// clang-format off
const BuiltinRow kTimeRows[] = {
    {"asctime", 1, builtin_asctime},
    {"ctime", 1, builtin_ctime},
    {"difftime", 2, builtin_difftime},
    {"gmtime", 1, builtin_gmtime},
    {"localtime", 1, builtin_localtime},
    {"mktime", 1, builtin_mktime},
    {"strftime", 4, builtin_strftime},
    {"time", 1, builtin_time},
    {"time_t", 0, builtin_time_t},
};
// clang-format on

}  // namespace

BuiltinRows time_rows() {
    return kTimeRows;
}
