// The order of file times, shared by "-nt", "-ot" and "-N".
#pragma once

#include <ctime>

// Whether `time` is earlier than `other`.  The nanoseconds count only within
// one second; where the filesystem keeps none they are 0 on both sides and
// the seconds decide alone.
inline bool is_earlier(timespec const& time, timespec const& other)
{
    if (time.tv_sec != other.tv_sec)
        return time.tv_sec < other.tv_sec;
    return time.tv_nsec < other.tv_nsec;
}
