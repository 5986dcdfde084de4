// How much of the machine stack is left to the running thread.
#include "platform/stack.h"

#include <pthread.h>

namespace {

// The lowest address of the thread's stack, 0 when the thread library cannot tell. For the
// main thread the library derives it from the stack size limit, which stays what it was at
// start, so one look serves the whole run.
uintptr_t stack_floor() {
    static thread_local const uintptr_t floor = [] {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return uintptr_t{0};
        void* low = nullptr;
        size_t size = 0;
        int got = pthread_attr_getstack(&attr, &low, &size);
        pthread_attr_destroy(&attr);
        return got == 0 ? reinterpret_cast<uintptr_t>(low) : uintptr_t{0};
    }();
    return floor;
}

}  // namespace

uint64_t platform_stack_room() {
    uintptr_t floor = stack_floor();
    if (floor == 0) return UINT64_MAX;
    // The frame address is the machine stack's own, also where a sanitizer keeps locals
    // elsewhere.
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return here > floor ? here - floor : 0;
}
