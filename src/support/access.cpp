#include "support/access.h"

#include <unistd.h>

namespace {

// Read on the first check and kept for the rest of the run.
int ids_cached = 0;
uid_t real_uid;
uid_t effective_uid;
gid_t real_gid;
gid_t effective_gid;

// A failed exchange leaves access() to answer for whatever IDs are in
// force, so the results of the exchanges are deliberately not examined.
// A cast to void would say so, but GCC does not take it as an answer to
// the warn_unused_result that glibc's headers put on setreuid and
// setregid under _FORTIFY_SOURCE.
void disregard(int) {}

} // namespace

int access_as_effective(char const* path, int mode)
{
    if (ids_cached == 0) {
        ids_cached = 1;
        real_uid = getuid();
        real_gid = getgid();
        effective_uid = geteuid();
        effective_gid = getegid();
    }
    if (real_uid != effective_uid)
        disregard(setreuid(effective_uid, real_uid));
    if (real_gid != effective_gid)
        disregard(setregid(effective_gid, real_gid));
    int const result = access(path, mode);
    if (real_uid != effective_uid)
        disregard(setreuid(real_uid, effective_uid));
    if (real_gid != effective_gid)
        disregard(setregid(real_gid, effective_gid));
    return result;
}
