// Calendar time over the record shapes that programs lay out themselves.
#include "platform/clock.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

// The static record that platform_gmtime and platform_localtime answer, as the runtime's own.
int32_t* shared_record() {
    static int32_t record[kBrokenDownTimeSize / sizeof(int32_t)];
    return record;
}

// glibc's record from a program's 36 bytes; the zone fields glibc adds are the local zone's.
std::tm read_record(const void* record) {
    int32_t fields[9];
    std::memcpy(fields, record, sizeof fields);
    std::tm tm{};
    tm.tm_sec = fields[0];
    tm.tm_min = fields[1];
    tm.tm_hour = fields[2];
    tm.tm_mday = fields[3];
    tm.tm_mon = fields[4];
    tm.tm_year = fields[5];
    tm.tm_wday = fields[6];
    tm.tm_yday = fields[7];
    tm.tm_isdst = fields[8];
    // A zone name and offset for "%Z" and "%z", which the program's record has no room for.
    int saved = errno;
    tzset();
    errno = saved;
    bool summer = tm.tm_isdst > 0;
    tm.tm_zone = tzname[summer ? 1 : 0];
    tm.tm_gmtoff = -timezone + (summer ? 3600 : 0);
    return tm;
}

// Copies glibc's nine fields into a program's 36 bytes.
void write_record(const std::tm& tm, void* record) {
    const int32_t fields[9] = {tm.tm_sec,  tm.tm_min,  tm.tm_hour, tm.tm_mday, tm.tm_mon,
                               tm.tm_year, tm.tm_wday, tm.tm_yday, tm.tm_isdst};
    std::memcpy(record, fields, sizeof fields);
}

std::time_t read_time(const void* time_value) {
    int64_t value;
    std::memcpy(&value, time_value, sizeof value);
    return static_cast<std::time_t>(value);
}

// The broken-down form of a time value through `convert` (std::gmtime or std::localtime,
// which also reads the zone anew), copied into the shared record.
void* broken_down(const void* time_value, std::tm* (*convert)(const std::time_t*)) {
    if (time_value == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    std::time_t t = read_time(time_value);
    std::tm* tm = convert(&t);
    if (tm == nullptr) return nullptr;
    write_record(*tm, shared_record());
    return shared_record();
}

}  // namespace

int64_t platform_time(void* destination) {
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    if (destination != nullptr) std::memcpy(destination, &now, sizeof now);
    return now;
}

double platform_difftime(int64_t later, int64_t earlier) {
    return std::difftime(static_cast<std::time_t>(later), static_cast<std::time_t>(earlier));
}

void* platform_gmtime(const void* time_value) {
    return broken_down(time_value, std::gmtime);
}

void* platform_localtime(const void* time_value) {
    return broken_down(time_value, std::localtime);
}

int64_t platform_mktime(void* record) {
    if (record == nullptr) {
        errno = EINVAL;
        return -1;
    }
    std::tm tm = read_record(record);
    std::time_t t = std::mktime(&tm);
    write_record(tm, record);
    return static_cast<int64_t>(t);
}

char* platform_asctime(const void* record) {
    if (record == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    std::tm tm = read_record(record);
    return std::asctime(&tm);
}

char* platform_ctime(const void* time_value) {
    if (time_value == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    std::time_t t = read_time(time_value);
    return std::ctime(&t);
}

size_t platform_strftime(char* buffer, size_t size, const char* format, const void* record) {
    if (format == nullptr || record == nullptr || (buffer == nullptr && size != 0)) {
        errno = EINVAL;
        return 0;
    }
    std::tm tm = read_record(record);
    return std::strftime(buffer, size, format, &tm);
}
