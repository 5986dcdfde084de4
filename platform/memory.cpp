// How much memory the machine can give this process.
#include "platform/memory.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <algorithm>

namespace {

uint64_t limit_of(int resource, uint64_t bytes) {
    struct rlimit limit;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return bytes;
    return std::min<uint64_t>(bytes, limit.rlim_cur);
}

uint64_t read_memory_bytes() {
    // Without an answer from the system nothing is refused on its account.
    uint64_t bytes = UINT64_MAX;
    struct sysinfo info;
    if (sysinfo(&info) == 0) {
        uint64_t unit = info.mem_unit ? info.mem_unit : 1;
        bytes = (uint64_t(info.totalram) + uint64_t(info.totalswap)) * unit;
    }
    bytes = limit_of(RLIMIT_AS, bytes);
    return limit_of(RLIMIT_DATA, bytes);
}

}  // namespace

uint64_t platform_memory_bytes() {
    static const uint64_t bytes = read_memory_bytes();
    return bytes;
}
