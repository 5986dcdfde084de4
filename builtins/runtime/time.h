// Time bindings: the calendar time, its broken-down form and its texts.
//
// Time values are signed 64-bit counts of seconds; broken-down times are 36-byte records of
// nine 32-bit fields, held by address. No argument is cut to 32 bits. Each builtin takes its
// application (owned) and answers its result, or "Z" before any call for an argument that is
// no integer (or, for the format of strftime, no text).
#pragma once

#include "engine/registry.h"
#include "term/term.h"

// asctime of a record address: the address of the static text of the record.
TermRef builtin_asctime(TermRef application);
// ctime of the address of a time value: the address of its static text in the local zone.
TermRef builtin_ctime(TermRef application);
// difftime of a later and an earlier time value: their difference in seconds, as a real.
TermRef builtin_difftime(TermRef application);
// gmtime and localtime of the address of a time value: the address of the static record
// they share, in universal or local time; 0 on failure.
TermRef builtin_gmtime(TermRef application);
TermRef builtin_localtime(TermRef application);
// mktime of a record address: the time value, with the normalised fields stored back.
TermRef builtin_mktime(TermRef application);
// strftime of a buffer, its size, a format text and a record address: the count of bytes
// written before the NUL, unsigned; 0 when they do not fit.
TermRef builtin_strftime(TermRef application);
// time of an address that receives the time, or 0: the current time value.
TermRef builtin_time(TermRef application);
// time_t: 8, the size of a time value.
TermRef builtin_time_t(TermRef application);

// Takes nothing; answers the rows of this family, in name order.
BuiltinRows time_rows();
