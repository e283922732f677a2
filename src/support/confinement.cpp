#include "support/confinement.h"

#if BRIMWELL_HAVE_LANDLOCK

#include <cstdint>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Landlock's interface (the kernel's include/uapi/linux/landlock.h), stable
// kernel ABI.  Defined here rather than taken from <linux/landlock.h>, whose
// copy in older kernel headers (Debian 12's is Linux 6.1) lacks the rights
// of later versions; the kernel's version, asked at run time, decides which
// of them are used.
constexpr unsigned CREATE_RULESET_VERSION = 1U << 0;

struct ruleset_attributes {
    std::uint64_t handled_access_fs;
    std::uint64_t handled_access_net;
    std::uint64_t scoped;
};

constexpr std::uint64_t FS_EXECUTE = 1U << 0;
constexpr std::uint64_t FS_WRITE_FILE = 1U << 1;
// 1 << 2 and 1 << 3, reading files and directories, stay unhandled.
constexpr std::uint64_t FS_REMOVE_DIR = 1U << 4;
constexpr std::uint64_t FS_REMOVE_FILE = 1U << 5;
constexpr std::uint64_t FS_MAKE_CHAR = 1U << 6;
constexpr std::uint64_t FS_MAKE_DIR = 1U << 7;
constexpr std::uint64_t FS_MAKE_REG = 1U << 8;
constexpr std::uint64_t FS_MAKE_SOCK = 1U << 9;
constexpr std::uint64_t FS_MAKE_FIFO = 1U << 10;
constexpr std::uint64_t FS_MAKE_BLOCK = 1U << 11;
constexpr std::uint64_t FS_MAKE_SYM = 1U << 12;
constexpr std::uint64_t FS_REFER = 1U << 13;
constexpr std::uint64_t FS_TRUNCATE = 1U << 14;
// 1 << 15, ioctl on devices opened later, stays unhandled: the program
// opens no device, and the descriptors isatty asks are open already.
constexpr std::uint64_t NET_BIND_TCP = 1U << 0;
constexpr std::uint64_t NET_CONNECT_TCP = 1U << 1;
constexpr std::uint64_t SCOPE_ABSTRACT_UNIX_SOCKET = 1U << 0;
constexpr std::uint64_t SCOPE_SIGNAL = 1U << 1;

// What each Landlock ABI version added that the program refuses itself.
// A kernel rejects a ruleset that names a right it does not know, so a run
// hands it the rights of its own version and of those before.
struct version_rights {
    long version;
    ruleset_attributes refused;
};

constexpr version_rights REFUSED_FROM[] = {
    {1, {FS_EXECUTE | FS_WRITE_FILE | FS_REMOVE_DIR | FS_REMOVE_FILE | FS_MAKE_CHAR
             | FS_MAKE_DIR | FS_MAKE_REG | FS_MAKE_SOCK | FS_MAKE_FIFO | FS_MAKE_BLOCK
             | FS_MAKE_SYM,
         0, 0}},
    {2, {FS_REFER, 0, 0}},
    {3, {FS_TRUNCATE, 0, 0}},
    {4, {0, NET_BIND_TCP | NET_CONNECT_TCP, 0}},
    {6, {0, 0, SCOPE_ABSTRACT_UNIX_SOCKET | SCOPE_SIGNAL}},
};

// The rights refused under Landlock ABI `version`.
ruleset_attributes refused_under(long version)
{
    ruleset_attributes refused{};
    for (auto const& step : REFUSED_FROM) {
        if (step.version > version)
            break;
        refused.handled_access_fs |= step.refused.handled_access_fs;
        refused.handled_access_net |= step.refused.handled_access_net;
        refused.scoped |= step.refused.scoped;
    }
    return refused;
}

} // namespace

// A ruleset that handles rights and grants none refuses them everywhere.
// Each call may fail, as the kernel has no Landlock, has it disabled or
// holds the process in too many nested domains, or as an emulator does not
// pass the call on; the run then goes on as it is.  No new privileges is a
// condition of confining oneself without privileges, and costs nothing to a
// program that never runs another.
//
// Every call goes through syscall(), even those the C library wraps: a
// dynamic program then imports one function for all of them, and each
// import costs the dynamic loader a symbol lookup at every start.  errno
// is left as the last call set it, unread: saving it would cost the
// lookup of glibc's errno function on every run, and the code after reads
// errno only right after a call of its own that failed.
void confine_run()
{
    long const version = syscall(SYS_landlock_create_ruleset, nullptr, 0, CREATE_RULESET_VERSION);
    if (version >= 1) {
        ruleset_attributes const refused = refused_under(version);
        long const ruleset = syscall(SYS_landlock_create_ruleset, &refused, sizeof refused, 0);
        if (ruleset >= 0) {
            if (syscall(SYS_prctl, PR_SET_NO_NEW_PRIVS, 1L, 0L, 0L, 0L) == 0)
                syscall(SYS_landlock_restrict_self, ruleset, 0);
            syscall(SYS_close, ruleset);
        }
    }
}

#else

// No Landlock in this system's headers: not Linux, or an architecture
// whose headers number none of its calls.
void confine_run() {}

#endif
