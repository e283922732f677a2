// A library to preload into brimwell (LD_PRELOAD): its exit-time handler,
// registered before the program's own start-up and so run after the
// program has confined itself and after its own handler, makes one attempt
// at something the kernel is to refuse or allow, and writes the error
// number it ended with (0 for success) in decimal to a descriptor it was
// given.  A run that its own exit-time handler ends with _exit, after a
// write error on standard output, runs no later handler: the library's
// _exit makes the attempt then.  The environment names
// the attempt, the directory it works in and the descriptor:
//
//   BRIMWELL_ATTEMPT     a name from ATTEMPTS below
//   BRIMWELL_ATTEMPT_DIR a scratch directory holding the regular file
//                        "file", the empty directory "empty" and the file
//                        "from/moved" beside the empty directory "to";
//                        the parent process listens on the abstract UNIX
//                        socket "brimwell-confinement-PID" (its own PID)
//   BRIMWELL_ATTEMPT_FD  the descriptor number to write to
//   BRIMWELL_RULESET_FD  another descriptor the test hands over
//   BRIMWELL_CLOSED_FD   a standard descriptor closed at the start, if any
//   BRIMWELL_ATTEMPT_AT_STAT  if set, a path: the attempt is made instead
//                        when the program first stats it, during the
//                        evaluation, and its report begins with "stat "
//
// An attempt that names no known one writes "unknown".  Each descriptor
// open at the attempt beyond those handed over (the standard ones but the
// closed one, and the two above) adds " open N" to the report: the program
// is to leave none behind, as one open for the rest of the run would reach
// whatever a library writes to its number.

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

char const* directory = "";

// PATH: `name` in the attempt's directory, in a buffer that lives until
// the next call.
char const* in_directory(char const* name)
{
    static char path[4096];
    std::snprintf(path, sizeof path, "%s/%s", directory, name);
    return path;
}

// Each attempt returns 0 when the call succeeded, else its errno.
int result_of(int call_result)
{
    return call_result < 0 ? errno : 0;
}

int open_with(char const* name, int flags)
{
    int const fd = open(in_directory(name), flags, 0600);
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}

// Connects (or binds) a new socket of `family` to `address`.
int connect_to(int family, sockaddr const* address, socklen_t length, bool bind_only)
{
    int const fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    int const result = result_of(bind_only ? bind(fd, address, length)
                                           : connect(fd, address, length));
    close(fd);
    return result;
}

// A connection that the port refuses, as nothing listens there, counts as
// success: the kernel let it through.
int tcp(bool bind_only)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 1 for a connection, where nothing listens; any free port to bind.
    address.sin_port = htons(bind_only ? 0 : 1);
    int const result = connect_to(AF_INET, reinterpret_cast<sockaddr*>(&address),
                                  sizeof address, bind_only);
    return result == ECONNREFUSED ? 0 : result;
}

// A socket in the file system (bind creates it), or the abstract one,
// whose name begins with a NUL byte, on which the parent process listens.
int unix_socket(bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::size_t const start = abstract ? 1 : 0;
    char abstract_name[64];
    std::snprintf(abstract_name, sizeof abstract_name, "brimwell-confinement-%ld",
                  static_cast<long>(getppid()));
    char const* const name = abstract ? abstract_name : in_directory("socket");
    std::size_t const name_length =
        std::min(std::strlen(name), sizeof address.sun_path - start - 1);
    std::memcpy(address.sun_path + start, name, name_length);
    socklen_t const length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name_length);
    return connect_to(AF_UNIX, reinterpret_cast<sockaddr*>(&address), length, !abstract);
}

// Runs /bin/sh in a child, which reports exec's errno as its status.  The
// shell gets an empty environment: with this library preloaded and the
// attempt named, a shell the kernel let run would make the attempt again
// at its own exit, and so on without end.
int execute()
{
    pid_t const child = fork();
    if (child < 0)
        return errno;
    if (child == 0) {
        char* const no_environment[] = {nullptr};
        execle("/bin/sh", "sh", "-c", "exit 0", static_cast<char*>(nullptr), no_environment);
        _exit(errno);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0)
        return errno;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int access_for_writing()
{
    return result_of(access(in_directory("file"), W_OK));
}

// A device node of `type` (S_IFCHR or S_IFBLK), numbered as /dev/null or
// /dev/loop0.  Making one needs CAP_MKNOD, which the kernel asks only
// after Landlock has let the call through.
int make_device(mode_t type)
{
    dev_t const device = type == S_IFCHR ? makedev(1, 3) : makedev(7, 0);
    return result_of(mknod(in_directory("new"), type | 0600, device));
}

int stat_file()
{
    struct stat status;
    return result_of(stat(in_directory("file"), &status));
}

struct attempt {
    char const* name;
    int (*run)();
};

constexpr attempt ATTEMPTS[] = {
    // What the confinement leaves allowed.
    {"read", [] { return open_with("file", O_RDONLY); }},
    {"read-directory", [] { return open_with("empty", O_RDONLY | O_DIRECTORY); }},
    {"stat", stat_file},
    {"access-write", access_for_writing},
    {"signal-self", [] { return result_of(kill(getpid(), 0)); }},
    // What it refuses.
    {"write", [] { return open_with("file", O_WRONLY); }},
    {"truncate", [] { return result_of(truncate(in_directory("file"), 0)); }},
    {"create", [] { return open_with("new", O_RDONLY | O_CREAT | O_EXCL); }},
    {"make-directory", [] { return result_of(mkdir(in_directory("new"), 0700)); }},
    {"make-fifo", [] { return result_of(mkfifo(in_directory("new"), 0600)); }},
    {"make-symlink", [] { return result_of(symlink("file", in_directory("new"))); }},
    {"make-socket", [] { return unix_socket(false); }},
    {"make-char-device", [] { return make_device(S_IFCHR); }},
    {"make-block-device", [] { return make_device(S_IFBLK); }},
    {"remove-file", [] { return result_of(unlink(in_directory("file"))); }},
    {"remove-directory", [] { return result_of(rmdir(in_directory("empty"))); }},
    {"rename-across", [] {
         static char from[4096];
         std::snprintf(from, sizeof from, "%s", in_directory("from/moved"));
         return result_of(rename(from, in_directory("to/moved")));
     }},
    {"execute", execute},
    {"bind-tcp", [] { return tcp(true); }},
    {"connect-tcp", [] { return tcp(false); }},
    {"connect-abstract", [] { return unix_socket(true); }},
    {"signal-parent", [] { return result_of(kill(getppid(), 0)); }},
};

// The number in the variable `name`, or -1 where it is unset.
int descriptor_in(char const* name)
{
    char const* const value = std::getenv(name);
    return value == nullptr ? -1 : std::atoi(value);
}

// Appends " open N" to `report` for each descriptor open beyond those
// handed over, or " no /proc/self/fd" where Linux cannot list them.
void add_open_descriptors(char* report, std::size_t size, int report_fd)
{
#ifdef __linux__
    int const ruleset_fd = descriptor_in("BRIMWELL_RULESET_FD");
    int const closed_fd = descriptor_in("BRIMWELL_CLOSED_FD");
    DIR* const listing = opendir("/proc/self/fd");
    if (listing == nullptr) {
        std::strncat(report, " no /proc/self/fd", size - std::strlen(report) - 1);
        return;
    }
    while (dirent const* const entry = readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        int const fd = std::atoi(entry->d_name);
        bool const handed = (fd <= STDERR_FILENO && fd != closed_fd) || fd == report_fd
            || fd == ruleset_fd || fd == dirfd(listing);
        if (!handed) {
            std::size_t const length = std::strlen(report);
            std::snprintf(report + length, size - length, " open %d", fd);
        }
    }
    closedir(listing);
#else
    (void)report, (void)size, (void)report_fd;
#endif
}

bool attempted = false;

// Makes the attempt and reports it, the first time only: not again in the
// child that execute() starts, nor at exit after one during the
// evaluation, nor at an _exit after the handler.
void attempt(char const* when)
{
    if (attempted)
        return;
    attempted = true;
    char const* const name = std::getenv("BRIMWELL_ATTEMPT");
    char const* const dir = std::getenv("BRIMWELL_ATTEMPT_DIR");
    int const fd = descriptor_in("BRIMWELL_ATTEMPT_FD");
    if (name == nullptr || dir == nullptr || fd < 0)
        return;
    int const saved_errno = errno;
    directory = dir;
    char report[256];
    std::snprintf(report, sizeof report, "%sunknown", when);
    for (auto const& each : ATTEMPTS)
        if (std::strcmp(each.name, name) == 0)
            std::snprintf(report, sizeof report, "%s%d", when, each.run());
    add_open_descriptors(report, sizeof report, fd);
    (void)!write(fd, report, std::strlen(report));
    errno = saved_errno;
}

void attempt_at_exit()
{
    if (std::getenv("BRIMWELL_ATTEMPT_AT_STAT") == nullptr)
        attempt("");
}

// Makes the attempt where `path` is the one named, then has the C
// library's `symbol` stat it as asked.
template <typename... Arguments>
int stat_through(char const* symbol, char const* path, Arguments... arguments)
{
    char const* const named = std::getenv("BRIMWELL_ATTEMPT_AT_STAT");
    if (named != nullptr && std::strcmp(path, named) == 0)
        attempt("stat ");
    using stat_function = int (*)(decltype(arguments)...);
    return reinterpret_cast<stat_function>(dlsym(RTLD_NEXT, symbol))(arguments...);
}

[[gnu::constructor]] void register_attempt()
{
    std::atexit(attempt_at_exit);
}

} // namespace

// The stat functions by the names of their symbols, whichever of them the
// C library's headers map the program's stat and lstat to: those of
// glibc 2.33 on, and the versioned ones of glibc before.  Declared apart
// from <sys/stat.h>, whose declarations differ with the size of off_t.
extern "C" int stat_standin(char const*, void*) __asm__("stat");
extern "C" int stat64_standin(char const*, void*) __asm__("stat64");
extern "C" int lstat_standin(char const*, void*) __asm__("lstat");
extern "C" int lstat64_standin(char const*, void*) __asm__("lstat64");
extern "C" int xstat_standin(int, char const*, void*) __asm__("__xstat");
extern "C" int xstat64_standin(int, char const*, void*) __asm__("__xstat64");
extern "C" int lxstat_standin(int, char const*, void*) __asm__("__lxstat");
extern "C" int lxstat64_standin(int, char const*, void*) __asm__("__lxstat64");

int stat_standin(char const* path, void* status)
{
    return stat_through("stat", path, path, status);
}
int stat64_standin(char const* path, void* status)
{
    return stat_through("stat64", path, path, status);
}
int lstat_standin(char const* path, void* status)
{
    return stat_through("lstat", path, path, status);
}
int lstat64_standin(char const* path, void* status)
{
    return stat_through("lstat64", path, path, status);
}
int xstat_standin(int version, char const* path, void* status)
{
    return stat_through("__xstat", path, version, path, status);
}
int xstat64_standin(int version, char const* path, void* status)
{
    return stat_through("__xstat64", path, version, path, status);
}
int lxstat_standin(int version, char const* path, void* status)
{
    return stat_through("__lxstat", path, version, path, status);
}
int lxstat64_standin(int version, char const* path, void* status)
{
    return stat_through("__lxstat64", path, version, path, status);
}

// The program's calls of _exit come here; exit() calls the C library's own
// directly.
extern "C" void _exit(int status)
{
    attempt_at_exit();
    using exit_function = void (*)(int);
    reinterpret_cast<exit_function>(dlsym(RTLD_NEXT, "_exit"))(status);
    std::abort();
}
