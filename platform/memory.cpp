// The memory budget: how much the process lets itself allocate in all.
#include "platform/memory.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The data-size limit the process was started with; kept for the commands it starts.
struct rlimit start_data_limit;
bool bounded = false;

uint64_t limit_of(int resource) {
    struct rlimit limit;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return limit.rlim_cur;
}

// The whole of a small system file, "" when it cannot be read. Read with the C streams: the
// C++ ones would start their locale machinery for it, half a megabyte of resident pages in
// every run.
std::string small_file(const std::string& path) {
    std::string text;
    FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) return text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

// The number a file begins with, or UINT64_MAX when it holds none (also for "max").
uint64_t number_in_file(const std::string& path) {
    std::string text = small_file(path);
    unsigned long long value = 0;
    if (std::sscanf(text.c_str(), "%llu", &value) != 1) return UINT64_MAX;
    return value;
}

// The memory limit of the process's own control group, version 2 or version 1: the file of the
// group named in /proc/self/cgroup, or the file at the mount's root where the group's folder is
// not seen (a container shows its own group as the root). UINT64_MAX when there is none.
uint64_t control_group_limit() {
    std::string groups = small_file("/proc/self/cgroup");
    uint64_t limit = UINT64_MAX;
    for (size_t start = 0, end; start < groups.size(); start = end + 1) {
        end = groups.find('\n', start);
        if (end == std::string::npos) end = groups.size();
        std::string line = groups.substr(start, end - start);
        // Lines read "id:controllers:path"; version 2 has the id 0 and no controllers.
        size_t first = line.find(':');
        size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        const char* roots[2] = {nullptr, nullptr};
        const char* file = nullptr;
        if (controllers.empty()) {
            roots[0] = "/sys/fs/cgroup";
            roots[1] = "/sys/fs/cgroup/unified";
            file = "/memory.max";
        } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
            roots[0] = "/sys/fs/cgroup/memory";
            file = "/memory.limit_in_bytes";
        } else {
            continue;
        }
        for (const char* root : roots) {
            if (root == nullptr) continue;
            uint64_t own = number_in_file(root + path + file);
            if (own == UINT64_MAX) own = number_in_file(std::string(root) + file);
            limit = std::min(limit, own);
        }
    }
    return limit;
}

// 3/4: the share of physical memory the process may take, leaving the rest to the system and
// to the other processes of the machine.
uint64_t physical_share() {
    struct sysinfo info;
    if (sysinfo(&info) != 0) return UINT64_MAX;
    uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    return uint64_t(info.totalram) * unit / 4 * 3;
}

uint64_t read_budget() {
    uint64_t bytes = std::min(limit_of(RLIMIT_AS), limit_of(RLIMIT_DATA));
    bytes = std::min(bytes, control_group_limit());
    return std::min(bytes, physical_share());
}

// The process's data as the data-size limit counts it: the sixth field of /proc/self/statm
// (data and stack, in pages). 0 when it cannot be read, so nothing is refused on its account.
uint64_t data_in_use() {
    FILE* statm = std::fopen("/proc/self/statm", "re");
    if (statm == nullptr) return 0;
    unsigned long long fields[6] = {};
    int got = std::fscanf(statm, "%llu %llu %llu %llu %llu %llu", &fields[0], &fields[1],
                          &fields[2], &fields[3], &fields[4], &fields[5]);
    std::fclose(statm);
    return got == 6 ? fields[5] * uint64_t(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

uint64_t platform_memory_budget() {
    static const uint64_t bytes = read_budget();
    return bytes;
}

uint64_t platform_memory_left() {
#ifdef VOR_SANITIZE
    // The sanitizers' shadow memory counts as data, so the system's figure says nothing here.
    return platform_memory_budget();
#else
    uint64_t used = data_in_use();
    uint64_t budget = platform_memory_budget();
    return used < budget ? budget - used : 0;
#endif
}

void platform_memory_bound() {
#ifndef VOR_SANITIZE
    if (getrlimit(RLIMIT_DATA, &start_data_limit) != 0) return;
    uint64_t budget = platform_memory_budget();
    if (start_data_limit.rlim_cur != RLIM_INFINITY && start_data_limit.rlim_cur <= budget) return;
    struct rlimit lowered = start_data_limit;
    lowered.rlim_cur = budget;
    bounded = setrlimit(RLIMIT_DATA, &lowered) == 0;
#endif
}

void platform_memory_unbound() {
    if (bounded) setrlimit(RLIMIT_DATA, &start_data_limit);
}

void platform_memory_bound_again() {
    if (!bounded) return;
    struct rlimit lowered = start_data_limit;
    lowered.rlim_cur = platform_memory_budget();
    setrlimit(RLIMIT_DATA, &lowered);
}
