#include "support/access.h"

#include "support/messages.h"
#include "support/report.h"

#include <cerrno>
#include <unistd.h>

namespace {

// Read on the first check and kept for the rest of the run.
int ids_cached = 0;
uid_t real_uid;
uid_t effective_uid;
gid_t real_gid;
gid_t effective_gid;

// Ends the run: an access check made under other IDs than the ones meant,
// or a run that goes on under exchanged IDs, would answer for the wrong
// user.  report_error does not return, as failure_status is never 0.
void end_after_failure(char const* message, int error_number)
{
    report_error(failure_status, error_number, message);
}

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
    bool const users_differ = real_uid != effective_uid;
    bool const groups_differ = real_gid != effective_gid;
    if (users_differ && setreuid(effective_uid, real_uid) != 0)
        end_after_failure(ID_EXCHANGE_FAILED, errno);
    if (groups_differ && setregid(effective_gid, real_gid) != 0) {
        // The user IDs are put back before the run ends; if even that
        // fails, the process is left exchanged, which is what is told.
        int const error_number = errno;
        if (users_differ && setreuid(real_uid, effective_uid) != 0)
            end_after_failure(ID_RESTORE_FAILED, errno);
        end_after_failure(ID_EXCHANGE_FAILED, error_number);
    }
    int const result = access(path, mode);
    if (users_differ && setreuid(real_uid, effective_uid) != 0)
        end_after_failure(ID_RESTORE_FAILED, errno);
    if (groups_differ && setregid(real_gid, effective_gid) != 0)
        end_after_failure(ID_RESTORE_FAILED, errno);
    return result;
}
