// File access as the effective user and group IDs see it.
#pragma once

// access(2) for the effective IDs rather than the real ones: the IDs are
// exchanged around the call when they differ.  Returns what access returned,
// 0 when granted and -1 when not.
int access_as_effective(char const* path, int mode);
