// Memory-block bindings: heap blocks, byte operations and number texts.
#include "builtins/runtime/blocks.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/number_texts.h"

namespace {

// True when a block of that many bytes can never be had; the heap is not
// asked, since a sanitizer build would end the process instead of failing.
bool refuse_size(size_t bytes) {
    if (frame_size_fits(bytes)) return false;
    // A refused size looks to the program like a failed allocation: a null block with errno at
    // ENOMEM.
    errno = ENOMEM;
    return true;
}

// The count of a region, read unsigned as the runtime reads it.
size_t region_size(int64_t count) {
    // The cast keeps the 64 bits, so where size_t has 64 bits a count of -1 becomes 2^64 - 1, not
    // a small or empty region.
    return static_cast<size_t>(count);
}

// Answers "Z" for an application refused after its arguments were read; the
// release of the application leaves errno as the program had it.
TermRef refuse(TermRef application) {
    // The order of these two locals matters: held is destroyed before keep, so the application is
    // released while keep still guards errno. Left in the parameter, the application could be
    // released only after keep was gone.
    ErrnoKeeper keep;
    TermRef held = std::move(application);
    return frame_fail();
}

// True when bzero's count is an integer below 0, which it refuses.
bool count_below_zero(const TermRef& application) {
    TermRef count = frame_argument(application, 2, 2);
    // The kind is tested before the value is read; a count that is no integer answers false here
    // and is left to the AsInteger conversion in binding_call.
    return binding_is_integer(count) && binding_int(count) < 0;
}

// clang-format off
const BuiltinRow kBlocksRows[] = {
    {"atof", 1, builtin_atof},
    {"atoi", 1, builtin_atoi},
    {"atol", 1, builtin_atol},
    {"bzero", 2, builtin_bzero},
    {"calloc", 2, builtin_calloc},
    {"free", 1, builtin_free},
    {"malloc", 1, builtin_malloc},
    {"memchr", 3, builtin_memchr},
    {"memcmp", 3, builtin_memcmp},
    {"memcpy", 3, builtin_memcpy},
    {"memmove", 3, builtin_memmove},
    {"memset", 3, builtin_memset},
    {"realloc", 2, builtin_realloc},
};
// clang-format on

}  // namespace

TermRef builtin_atof(TermRef application) {
    return binding_call<AsText>(std::move(application), [](const char* text) {
        return text ? std::atof(text) : binding_refuse(0.0);
    });
}

TermRef builtin_atoi(TermRef application) {
    // The declared int narrows the result to 32 bits, whatever width platform_strtol answers.
    return binding_call<AsText>(std::move(application), [](const char* text) -> int {
        return text ? platform_strtol(text, nullptr, 10) : binding_refuse(0);
    });
}

TermRef builtin_atol(TermRef application) {
    // The runtime's long has 32 bits, so atol answers what atoi does.
    return builtin_atoi(std::move(application));
}

TermRef builtin_bzero(TermRef application) {
    // This comes before binding_call because region_size would turn a count of -1 into a huge
    // region for memset to clear.
    if (count_below_zero(application)) return refuse(std::move(application));
    return binding_call<AsAddress, AsInteger>(std::move(application), [](void* p, int64_t n) {
        // An empty region is accepted before the address is looked at, so a null address with
        // count 0 is no refusal.
        if (n == 0) return;
        if (!p) {
            binding_refuse(0);
            return;
        }
        std::memset(p, 0, region_size(n));
    });
}

TermRef builtin_calloc(TermRef application) {
    return binding_call<AsInteger, AsInteger>(
        std::move(application), [](int64_t count, int64_t size) -> void* {
            size_t bytes;
            // The product can wrap: 2^32 items of 2^32 bytes come to 2^64, which a 64-bit size_t
            // holds as 0 and which would pass for an empty block. An overflow is therefore judged
            // as SIZE_MAX bytes.
            if (__builtin_mul_overflow(region_size(count), region_size(size), &bytes))
                bytes = SIZE_MAX;
            return refuse_size(bytes) ? nullptr
                                      : std::calloc(region_size(count), region_size(size));
        });
}

TermRef builtin_free(TermRef application) {
    // A null block needs no test, since std::free does nothing with it.
    return binding_call<AsAddress>(std::move(application), [](void* block) { std::free(block); });
}

TermRef builtin_malloc(TermRef application) {
    return binding_call<AsInteger>(std::move(application), [](int64_t size) -> void* {
        return refuse_size(region_size(size)) ? nullptr : std::malloc(region_size(size));
    });
}

TermRef builtin_memchr(TermRef application) {
    return binding_call<AsAddress, AsInt32, AsCount>(
        std::move(application), nullptr, [](void* p, int32_t c, int64_t n) -> void* {
            // Nothing can be found in an empty region, so null here is an ordinary answer and not
            // a refusal.
            if (n == 0) return nullptr;
            // std::memchr compares c as an unsigned char: 0x141 finds the byte 0x41.
            return p ? std::memchr(p, c, region_size(n)) : binding_refuse<void*>(nullptr);
        });
}

TermRef builtin_memcmp(TermRef application) {
    return binding_call<AsAddress, AsAddress, AsCount>(
        std::move(application), kBindingCannotCompare, [](void* a, void* b, int64_t n) -> int {
            if (n == 0) return 0;
            // 0 already means equal or empty regions, so a refusal answers kBindingCannotCompare,
            // the same value that binding_call is given above.
            return a && b ? std::memcmp(a, b, region_size(n))
                          : binding_refuse(kBindingCannotCompare);
        });
}

TermRef builtin_memcpy(TermRef application) {
    return binding_call<AsAddress, AsAddress, AsCount>(
        std::move(application), nullptr, [](void* to, void* from, int64_t n) -> void* {
            // With nothing to copy, the destination comes back as given, even if either address is
            // null.
            if (n == 0) return to;
            return to && from ? std::memcpy(to, from, region_size(n))
                              : binding_refuse<void*>(nullptr);
        });
}

TermRef builtin_memmove(TermRef application) {
    return binding_call<AsAddress, AsAddress, AsCount>(
        std::move(application), nullptr, [](void* to, void* from, int64_t n) -> void* {
            if (n == 0) return to;
            // Unlike std::memcpy in builtin_memcpy, std::memmove allows the two regions to
            // overlap, so the calls are not interchangeable.
            return to && from ? std::memmove(to, from, region_size(n))
                              : binding_refuse<void*>(nullptr);
        });
}

TermRef builtin_memset(TermRef application) {
    return binding_call<AsAddress, AsInt32, AsCount>(
        std::move(application), nullptr, [](void* p, int32_t c, int64_t n) -> void* {
            if (n == 0) return p;
            // Only the low 8 bits of c are stored: 256 fills the region with 0.
            return p ? std::memset(p, c, region_size(n)) : binding_refuse<void*>(nullptr);
        });
}

TermRef builtin_realloc(TermRef application) {
    return binding_call<AsAddress, AsInteger>(
        std::move(application), [](void* block, int64_t size) -> void* {
            // A refused size never reaches std::realloc, so the old block stays allocated with its
            // contents and the program must still free it. A null block makes std::realloc act as
            // malloc.
            return refuse_size(region_size(size)) ? nullptr
                                                  : std::realloc(block, region_size(size));
        });
}

BuiltinRows blocks_rows() {
    return kBlocksRows;
}
