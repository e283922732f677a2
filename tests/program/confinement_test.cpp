// The confinement of a run by the kernel: brimwell, with a library
// preloaded whose exit-time handler runs after the program has confined
// itself (harness/confinement_preload.cpp), finds refused what the program
// never does and allowed what it does; and where the kernel cannot confine
// it, the run goes on with the same answers and nothing on standard error.

#include "harness/program.h"
#include "harness/temp_dir.h"
#include "support/exit_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#if BRIMWELL_HAVE_LANDLOCK
#include <cstdint>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#endif

namespace {

// The descriptor on which the preloaded library reports.
constexpr int REPORT_DESCRIPTOR = 9;

// The kernel's Landlock ABI version as this process sees it, or why there
// is none.
struct landlock_support {
    long version = 0;
    std::string missing;
};

landlock_support kernel_landlock()
{
#if BRIMWELL_HAVE_LANDLOCK
    long const version = syscall(SYS_landlock_create_ruleset, nullptr, 0, 1U);
    if (version >= 1)
        return {version, ""};
    return {0, std::string("the kernel offers no Landlock: ") + std::strerror(errno)};
#else
    return {0, "this build's system headers have no Landlock"};
#endif
}

// Before exec, in the child: takes CAP_SYS_ADMIN out of the capabilities
// that the program can have, which a test run as root would hand on, so
// that the program confines itself as an unprivileged user does: only
// with no new privileges.  Elsewhere there is nothing to take.
void drop_system_administration()
{
#if BRIMWELL_HAVE_LANDLOCK
    if (prctl(PR_CAPBSET_DROP, CAP_SYS_ADMIN, 0, 0, 0) != 0 && errno != EPERM)
        _exit(125);
#endif
}

// A scratch directory laid out as the preloaded library expects.
class attempt_fixture {
public:
    attempt_fixture()
    {
        make_file(dir / "file", "data\n", 0600);
        for (char const* name : {"empty", "from", "to"})
            check_call(mkdir((dir / name).c_str(), 0700), std::string("mkdir ") + name);
        make_file(dir / "from/moved", "", 0600);
        listen_abstract();
    }
    ~attempt_fixture()
    {
        if (listener >= 0)
            close(listener);
    }
    attempt_fixture(attempt_fixture const&) = delete;
    attempt_fixture& operator=(attempt_fixture const&) = delete;

    // Options that run brimwell with the library preloaded to make
    // `attempt`, reporting to the file "report".
    program_options options_for(std::string const& attempt) const
    {
        program_options options;
        options.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin",
                               std::string("LD_PRELOAD=") + BRIMWELL_CONFINEMENT_PRELOAD,
                               "BRIMWELL_ATTEMPT=" + attempt,
                               "BRIMWELL_ATTEMPT_DIR=" + dir.path(),
                               "BRIMWELL_ATTEMPT_FD=" + std::to_string(REPORT_DESCRIPTOR)};
        std::string const report = dir / "report";
        options.in_child = [report] {
            drop_system_administration();
            int const fd = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0)
                _exit(125);
            if (fd != REPORT_DESCRIPTOR) {
                if (dup2(fd, REPORT_DESCRIPTOR) < 0)
                    _exit(125);
                close(fd);
            }
        };
        return options;
    }

    // What the library reported: an error number, or its own words.
    std::string report() const
    {
        std::ifstream in(dir / "report");
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    std::string path(char const* name) const { return dir / name; }

private:
    // A listening abstract UNIX socket of this process, outside any domain
    // the program makes, named after this process for the library to find.
    void listen_abstract()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string const name = "brimwell-confinement-" + std::to_string(getpid());
        name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
        auto const length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1
                                                   + name.size());
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        check_call(listener, "socket");
        check_call(bind(listener, reinterpret_cast<sockaddr*>(&address), length), "bind " + name);
        check_call(listen(listener, 4), "listen");
    }

    temp_dir dir;
    int listener = -1;
};

struct attempt_case {
    char const* name;       // test name: letters and digits
    char const* attempt;    // see harness/confinement_preload.cpp
    long version;           // the first Landlock ABI version that refuses it; 0: allowed
    int error;              // errno of a refusal, 0 for success
};

void PrintTo(attempt_case const& row, std::ostream* out)
{
    *out << row.name;
}

// Filesystem refusals end in EACCES, scoped ones in EPERM.
attempt_case const ATTEMPTS[] = {
    {"ReadFile", "read", 0, 0},
    {"ReadDirectory", "read-directory", 0, 0},
    {"Stat", "stat", 0, 0},
    {"AccessForWriting", "access-write", 0, 0},
    {"SignalItself", "signal-self", 0, 0},
    {"OpenForWriting", "write", 1, EACCES},
    {"CreateFile", "create", 1, EACCES},
    {"MakeDirectory", "make-directory", 1, EACCES},
    {"MakeFifo", "make-fifo", 1, EACCES},
    {"MakeSymbolicLink", "make-symlink", 1, EACCES},
    {"MakeSocketFile", "make-socket", 1, EACCES},
    {"RemoveFile", "remove-file", 1, EACCES},
    {"RemoveDirectory", "remove-directory", 1, EACCES},
    {"Execute", "execute", 1, EACCES},
    {"RenameAcrossDirectories", "rename-across", 2, EACCES},
    {"Truncate", "truncate", 3, EACCES},
    {"BindTcp", "bind-tcp", 4, EACCES},
    {"ConnectTcp", "connect-tcp", 4, EACCES},
    {"ConnectAbstractUnixSocket", "connect-abstract", 6, EPERM},
    {"SignalParent", "signal-parent", 6, EPERM},
};

class ConfinementTest : public testing::TestWithParam<attempt_case> {};

// The run also answers -w for a file it can no longer open for writing:
// the check asks access(2), which the confinement leaves alone.
TEST_P(ConfinementTest, AttemptAtExitEndsAsTheKernelAllows)
{
    if (auto const reason = preload_unavailable(BRIMWELL_CONFINEMENT_PRELOAD))
        GTEST_SKIP() << *reason;
    attempt_case const& row = GetParam();
    landlock_support const landlock = kernel_landlock();
    if (row.version > 0 && landlock.version == 0)
        GTEST_SKIP() << landlock.missing;
    if (row.version > landlock.version)
        GTEST_SKIP() << "the kernel's Landlock ABI is version " << landlock.version
                     << ", the refusal needs " << row.version;
    attempt_fixture const fixture;
    program_result const result =
        run_brimwell({"-w", fixture.path("file")}, fixture.options_for(row.attempt));
    expect_exit(result, EXIT_TRUE);
    EXPECT_EQ(fixture.report(), std::to_string(row.error))
        << "expected " << (row.error == 0 ? "success" : std::strerror(row.error));
}

auto const row_name = [](auto const& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Attempts, ConfinementTest, testing::ValuesIn(ATTEMPTS), row_name);

#if BRIMWELL_HAVE_LANDLOCK
// Before exec, in the child: stacks Landlock domains that refuse only the
// making of block devices, which no test needs, until the kernel takes no
// more, so that the program's own confinement fails.
void fill_nesting_limit()
{
    std::uint64_t const make_block = 1U << 11;
    std::uint64_t const attributes[3] = {make_block, 0, 0};
    long const ruleset = syscall(SYS_landlock_create_ruleset, attributes, sizeof attributes[0], 0);
    if (ruleset < 0 || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        _exit(125);
    int layers = 0;
    while (layers < 64 && syscall(SYS_landlock_restrict_self, ruleset, 0) == 0)
        ++layers;
    if (layers == 0 || layers == 64 || errno != E2BIG)
        _exit(125);
    close(static_cast<int>(ruleset));
}

// Before exec, in the child: a seccomp filter answers every Landlock call
// with ENOSYS, as a kernel without Landlock does.  The filter looks at the
// call's number only, as the child and the program are built alike.
void hide_landlock()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_landlock_create_ruleset, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(125);
}

// Whether a child of this process can install the filter above.  qemu-user
// refuses a guest's seccomp filter, and it runs this very test program in
// the i386 build, where the kernel may run no 32-bit programs itself.
bool seccomp_filter_available()
{
    pid_t const child = fork();
    if (child == 0) {
        hide_landlock();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}
#endif

// A process that the kernel will not confine.
struct unconfinable_case {
    char const* name;                   // test name: letters and digits
    void (*prepare)();                  // runs in the child before exec
    bool needs_landlock;                // whether preparing it needs Landlock
    bool needs_seccomp;                 // whether it needs a seccomp filter
};

struct answer_case {
    char const* name;
    std::vector<std::string> operands;
    int status;
    char const* err;                    // exact standard error after "prog: "
};

void PrintTo(unconfinable_case const& row, std::ostream* out)
{
    *out << row.name;
}

void PrintTo(answer_case const& row, std::ostream* out)
{
    *out << row.name;
}

unconfinable_case const UNCONFINABLE[] = {
#if BRIMWELL_HAVE_LANDLOCK
    {"NestingLimit", fill_nesting_limit, true, false},
    {"NoLandlockCalls", hide_landlock, false, true},
#endif
};

answer_case const ANSWERS[] = {
    {"True", {"x"}, EXIT_TRUE, ""},
    {"False", {""}, EXIT_FALSE, ""},
    {"SyntaxError", {"x", "y"}, EXIT_ERROR, "argument expected\n"},
};

class UnconfinedRunTest
    : public testing::TestWithParam<std::tuple<unconfinable_case, answer_case>> {};

// The answer, the status and standard error are those of a confined run;
// with the library preloaded, a file can be created, so the run was indeed
// unconfined.
TEST_P(UnconfinedRunTest, AnswersAsConfinedAndSilently)
{
    auto const& [process, answer] = GetParam();
    landlock_support const landlock = kernel_landlock();
    if (process.needs_landlock && landlock.version == 0)
        GTEST_SKIP() << landlock.missing;
#if BRIMWELL_HAVE_LANDLOCK
    if (process.needs_seccomp && !seccomp_filter_available())
        GTEST_SKIP() << "this test program cannot hand a seccomp filter to its child "
                        "(qemu-user refuses a guest's filter)";
#endif
    attempt_fixture const fixture;
    bool const preloaded = !preload_unavailable(BRIMWELL_CONFINEMENT_PRELOAD);
    program_options options = preloaded ? fixture.options_for("create") : program_options{};
    options.invocation_name = "prog";
    auto const report_to = options.in_child;
    options.in_child = [report_to, prepare = process.prepare] {
        if (report_to)
            report_to();
        prepare();
    };
    expect_exit(run_brimwell(answer.operands, options), answer.status,
                diagnostic_line("prog", answer.err));
    if (preloaded) {
        EXPECT_EQ(fixture.report(), "0") << "the run was confined all the same";
    }
}

#if BRIMWELL_HAVE_LANDLOCK
INSTANTIATE_TEST_SUITE_P(
    Unconfinable, UnconfinedRunTest,
    testing::Combine(testing::ValuesIn(UNCONFINABLE), testing::ValuesIn(ANSWERS)),
    [](auto const& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(UnconfinedRunTest);
#endif

} // namespace
