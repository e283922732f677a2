// The file times that "-nt", "-ot" and "-N" compare: where stat() keeps
// them, and their order.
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

// The modification and access times of a file, with their nanoseconds
// where the system keeps them: in POSIX's st_mtim, or under one of two
// older spellings.  Where it keeps none, the nanoseconds are 0: files
// modified within the same second compare equal, and "-N" cannot tell a
// read from a write in the same second.
#if BRIMWELL_HAVE_ST_MTIM
#define BRIMWELL_FILE_TIME(status, kind) ((status).st_##kind##tim)
#elif BRIMWELL_HAVE_ST_MTIMESPEC
#define BRIMWELL_FILE_TIME(status, kind) ((status).st_##kind##timespec)
#elif BRIMWELL_HAVE_ST_MTIMENSEC
#define BRIMWELL_FILE_TIME(status, kind) \
    (timespec{(status).st_##kind##time, static_cast<long>((status).st_##kind##timensec)})
#else
#define BRIMWELL_FILE_TIME(status, kind) (timespec{(status).st_##kind##time, 0})
#endif

inline timespec modification_time(struct stat const& status)
{
    return BRIMWELL_FILE_TIME(status, m);
}

inline timespec access_time(struct stat const& status)
{
    return BRIMWELL_FILE_TIME(status, a);
}

#undef BRIMWELL_FILE_TIME

// Whether the times above carry nanoseconds in this build.
inline constexpr bool FILE_TIMES_HAVE_NANOSECONDS =
    BRIMWELL_HAVE_ST_MTIM || BRIMWELL_HAVE_ST_MTIMESPEC || BRIMWELL_HAVE_ST_MTIMENSEC;

// Whether `time` is earlier than `other`.  The nanoseconds count only within
// one second; where the filesystem keeps none they are 0 on both sides and
// the seconds decide alone.
inline bool is_earlier(timespec const& time, timespec const& other)
{
    if (time.tv_sec != other.tv_sec)
        return time.tv_sec < other.tv_sec;
    return time.tv_nsec < other.tv_nsec;
}
