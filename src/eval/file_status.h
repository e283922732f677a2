// File status for the file operators: what stat() fills in, and the order
// of the file times that "-nt", "-ot" and "-N" compare.
#pragma once

#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

// With a 32-bit time_t, stat() fails with EOVERFLOW on any file dated after
// 2038-01-19, which the operators would take for a missing file and answer
// wrongly without a word; with a 32-bit off_t, the same happens past 2 GiB.
// Refuse such a build instead.
static_assert(sizeof(time_t) >= 8 && sizeof(off_t) >= 8,
              "file times and sizes need 64 bits: "
              "define _FILE_OFFSET_BITS=64 and _TIME_BITS=64");

// Whether `time` is earlier than `other`.  The nanoseconds count only within
// one second; where the filesystem keeps none they are 0 on both sides and
// the seconds decide alone.
inline bool is_earlier(timespec const& time, timespec const& other)
{
    if (time.tv_sec != other.tv_sec)
        return time.tv_sec < other.tv_sec;
    return time.tv_nsec < other.tv_nsec;
}
