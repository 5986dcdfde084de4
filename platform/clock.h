// Calendar time over the record shapes that programs lay out themselves.
//
// A time value is a signed 64-bit count of seconds, 8 bytes in memory. A broken-down time is
// a record of nine 32-bit fields, 36 bytes: seconds, minutes, hours, day of the month, month
// (0 to 11), years since 1900, day of the week (0 Sunday), day of the year (0 to 365) and the
// daylight-saving flag, in that order. glibc's own record is longer, so each function copies
// between the two: glibc never reads or writes past the 36 bytes a program gave. Addresses may
// be unaligned. A null address where a record or time value is needed answers the failure
// value with EINVAL, as the runtime checks its parameters.
#pragma once

#include <cstddef>
#include <cstdint>

// 36: nine 32-bit fields.
constexpr size_t kBrokenDownTimeSize = 36;
// 8: the bytes of a time value.
constexpr size_t kTimeValueSize = 8;

// Takes an address that receives the time, or null; answers the current time value and
// stores its 8 bytes at the address when there is one.
int64_t platform_time(void* destination);

// Takes two time values; answers later minus earlier, in seconds.
double platform_difftime(int64_t later, int64_t earlier);

// Take the address of a time value; answer the address of the one static broken-down time
// they share, filled in universal time or in the local zone, or null with errno set.
void* platform_gmtime(const void* time_value);
void* platform_localtime(const void* time_value);

// Takes the address of a broken-down time; normalises its fields in the local zone, stores
// them back and answers the time value, or -1 with errno set.
int64_t platform_mktime(void* record);

// Takes the address of a broken-down time; answers the address of glibc's static text of it
// ("Sun Sep  9 01:46:40 2001\n"), or null with errno set.
char* platform_asctime(const void* record);

// Takes the address of a time value; answers the static text of it in the local zone, or
// null with errno set.
char* platform_ctime(const void* time_value);

// Takes a buffer, its size, a format text and the address of a broken-down time; writes the
// formatted text and its NUL into the buffer and answers the count of bytes before the NUL,
// or 0 when they do not fit.
size_t platform_strftime(char* buffer, size_t size, const char* format, const void* record);
