// The confinement of a run by the kernel: brimwell, with a library
// preloaded whose exit-time handler runs after the program has confined
// itself (harness/confinement_preload.cpp), finds refused what the program
// never does and allowed what it does, on every way a run can go and end,
// and in the middle of the evaluation, with no descriptor left open;
// on a kernel of each Landlock version, played by another preloaded
// library (harness/landlock_version_preload.cpp), it hands the kernel the
// rights of that version and finds refused those alone; and where the
// kernel cannot confine it, the run goes on with the same answers and
// nothing on standard error.

#include "harness/program.h"
#include "harness/temp_dir.h"
#include "support/exit_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <tuple>
#include <unistd.h>
#include <vector>

// Linux's headers, which number Landlock's calls on most architectures,
// whatever this build decided.
#if __has_include(<sys/syscall.h>)
#include <sys/syscall.h>
#endif

#if BRIMWELL_HAVE_LANDLOCK
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#endif

namespace {

// The descriptors on which the preloaded libraries report the attempt and
// the rulesets asked for.
constexpr int REPORT_DESCRIPTOR = 9;
constexpr int RULESET_DESCRIPTOR = 8;

// Rights of Landlock: bits of the three masks of a ruleset, handled
// accesses to the file system and the network and scopes, numbered as the
// kernel's include/uapi/linux/landlock.h numbers them.
struct rights {
    std::uint64_t fs = 0;
    std::uint64_t net = 0;
    std::uint64_t scoped = 0;

    rights operator|(rights const& other) const
    {
        return {fs | other.fs, net | other.net, scoped | other.scoped};
    }
    bool shares_with(rights const& other) const
    {
        return (fs & other.fs) != 0 || (net & other.net) != 0 || (scoped & other.scoped) != 0;
    }
    bool operator==(rights const&) const = default;
};

std::ostream& operator<<(std::ostream& out, rights const& masks)
{
    return out << std::hex << "{fs 0x" << masks.fs << ", net 0x" << masks.net << ", scoped 0x"
               << masks.scoped << "}" << std::dec;
}

constexpr rights fs_right(int bit)
{
    return {std::uint64_t{1} << bit, 0, 0};
}

constexpr rights EXECUTE = fs_right(0);
constexpr rights WRITE_FILE = fs_right(1);
constexpr rights REMOVE_DIR = fs_right(4);
constexpr rights REMOVE_FILE = fs_right(5);
constexpr rights MAKE_CHAR = fs_right(6);
constexpr rights MAKE_DIR = fs_right(7);
constexpr rights MAKE_REG = fs_right(8);
constexpr rights MAKE_SOCK = fs_right(9);
constexpr rights MAKE_FIFO = fs_right(10);
constexpr rights MAKE_BLOCK = fs_right(11);
constexpr rights MAKE_SYM = fs_right(12);
constexpr rights REFER = fs_right(13);
constexpr rights TRUNCATE = fs_right(14);
constexpr rights BIND_TCP = {0, 1U << 0, 0};
constexpr rights CONNECT_TCP = {0, 1U << 1, 0};
constexpr rights ABSTRACT_UNIX_SOCKET = {0, 0, 1U << 0};
constexpr rights SIGNAL = {0, 0, 1U << 1};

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
#if defined(__linux__) && defined(SYS_landlock_create_ruleset) \
    && defined(SYS_landlock_restrict_self)
    // A build switch gone wrong would compile the confinement out and
    // pass every test as skipped.
    ADD_FAILURE() << "the system headers number Landlock's calls, yet this build has no "
                     "confinement (BRIMWELL_HAVE_LANDLOCK is 0)";
#endif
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

// A way a run goes: its operands, how it ends, and the standard
// descriptors it starts with.
struct answer_case {
    char const* name;           // test name: letters and digits
    std::vector<std::string> operands;
    int status;
    char const* err;            // exact standard error after "prog: "
    int closed = -1;            // a standard descriptor closed at the start, or -1
    bool pending = false;       // output left pending on a full standard output
    char const* at_stat = nullptr;  // the operand at whose stat the attempt is
                                    // made, during the evaluation; none: at exit
};

void PrintTo(answer_case const& row, std::ostream* out)
{
    *out << row.name;
}

// The confinement comes before anything a run does, so each way of ending
// meets it: the exit-time handlers run after a diagnostic's exit as after
// main's, and the program's own check of standard output ends a run that
// leaves output it cannot write with _exit.  A run that starts with a
// standard descriptor closed gets the ruleset there, the lowest free one,
// and must find it closed again at the attempt.
answer_case const ANSWERS[] = {
    // -w asks access(2), which the confinement leaves alone: the file
    // that can no longer be opened for writing still answers writable.
    {"True", {"-w", "file"}, EXIT_TRUE, ""},
    {"False", {""}, EXIT_FALSE, ""},
    {"SyntaxError", {"x", "y"}, EXIT_ERROR, "argument expected\n"},
    {"NoOperands", {}, EXIT_FALSE, ""},
    {"WriteErrorAtExit", {"x"}, EXIT_ERROR, "write error: No space left on device\n", -1, true},
    {"StandardInputClosed", {"x"}, EXIT_TRUE, "", STDIN_FILENO},
    {"StandardOutputClosed", {"x"}, EXIT_TRUE, "", STDOUT_FILENO},
    {"StandardErrorClosed", {"x"}, EXIT_TRUE, "", STDERR_FILENO},
    // The attempt in the middle of the evaluation, as -e stats the file:
    // the confinement comes before the first operand, not at exit.
    {"DuringEvaluation", {"-e", "file"}, EXIT_TRUE, "", -1, false, "file"},
};

// The report of an attempt that ended in `error` on the way `run`, which
// also says when it was made, with no descriptor open beyond those the
// test hands over (see harness/confinement_preload.cpp).
std::string expected_report(answer_case const& run, int error)
{
    return (run.at_stat != nullptr ? "stat " : "") + std::to_string(error);
}

// Options that run brimwell, named "prog", as `run` says in `directory`:
// before exec, standard input from /dev/null, so that the descriptor that
// the row closes is the lowest free one, standard output on /dev/full
// where output is left pending, and CAP_SYS_ADMIN dropped.
program_options run_options(answer_case const& run, std::string const& directory)
{
    program_options options{.invocation_name = "prog"};
    options.in_child = [run, directory] {
        auto const reopen = [](char const* path, int flags, int descriptor) {
            int const fd = open(path, flags);
            if (fd < 0 || dup2(fd, descriptor) < 0)
                _exit(125);
            if (fd != descriptor)
                close(fd);
        };
        if (chdir(directory.c_str()) != 0)
            _exit(125);
        reopen("/dev/null", O_RDONLY, STDIN_FILENO);
        if (run.pending)
            reopen("/dev/full", O_WRONLY, STDOUT_FILENO);
        if (run.closed >= 0)
            close(run.closed);
        drop_system_administration();
    };
    return options;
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

    // Options that run brimwell as `run` says, in this directory (see
    // run_options).
    program_options plain_options(answer_case const& run) const
    {
        return run_options(run, dir.path());
    }

    // Options that run brimwell as `run` says with the libraries preloaded
    // to make `attempt`, reporting to the file "report", and to record the
    // rulesets asked for in the file "rulesets"; on a kernel of Landlock
    // version `played`, knowing the rights `known`, when it is not 0.
    program_options options_for(std::string const& attempt, answer_case const& run,
                                long played = 0, rights const& known = {}) const
    {
        program_options options = plain_options(run);
        std::string preload = std::string(BRIMWELL_CONFINEMENT_PRELOAD) + ":"
            + BRIMWELL_LANDLOCK_VERSION_PRELOAD;
        if (run.pending)
            preload += std::string(":") + BRIMWELL_PENDING_OUTPUT_PRELOAD;
        options.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin", "LD_PRELOAD=" + preload,
                               "BRIMWELL_ATTEMPT=" + attempt,
                               "BRIMWELL_ATTEMPT_DIR=" + dir.path(),
                               "BRIMWELL_ATTEMPT_FD=" + std::to_string(REPORT_DESCRIPTOR),
                               "BRIMWELL_RULESET_FD=" + std::to_string(RULESET_DESCRIPTOR)};
        if (run.closed >= 0)
            options.environment.push_back("BRIMWELL_CLOSED_FD=" + std::to_string(run.closed));
        if (run.at_stat != nullptr)
            options.environment.push_back(std::string("BRIMWELL_ATTEMPT_AT_STAT=") + run.at_stat);
        if (played != 0) {
            options.environment.push_back("BRIMWELL_LANDLOCK_VERSION=" + std::to_string(played));
            options.environment.push_back("BRIMWELL_LANDLOCK_RIGHTS=" + std::to_string(known.fs)
                                          + " " + std::to_string(known.net) + " "
                                          + std::to_string(known.scoped));
        }
        // Opened before the run's own descriptors are arranged, so that
        // those it closes stay free.
        auto const arrange = options.in_child;
        options.in_child = [arrange, report = dir / "report", rulesets = dir / "rulesets"] {
            close_others_at_exec();
            open_at(report, REPORT_DESCRIPTOR);
            open_at(rulesets, RULESET_DESCRIPTOR);
            arrange();
        };
        return options;
    }

    // What the library reported: an error number, or its own words.
    std::string report() const { return content_of(dir / "report"); }

    // The rulesets asked for, a line each, as the other library records
    // them.
    std::string rulesets() const { return content_of(dir / "rulesets"); }

private:
    // Before exec, in the child: has exec close every descriptor but the
    // standard ones, so that the program starts with none but those the
    // test hands over, whatever this process inherited.
    static void close_others_at_exec()
    {
#ifdef SYS_close_range
        constexpr unsigned CLOSE_AT_EXEC = 1U << 2;   // CLOSE_RANGE_CLOEXEC, Linux 5.11
        if (syscall(SYS_close_range, 3U, ~0U, CLOSE_AT_EXEC) == 0)
            return;
#endif
        for (int fd = 3; fd < 1024; ++fd)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    }

    // Before exec, in the child: opens `path` for writing at `descriptor`.
    static void open_at(std::string const& path, int descriptor)
    {
        int const fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            _exit(125);
        if (fd != descriptor) {
            if (dup2(fd, descriptor) < 0)
                _exit(125);
            close(fd);
        }
    }

    // The whole of `path`, which the child made: a file that cannot be
    // read is a failure of the test, not an empty report.
    static std::string content_of(std::string const& path)
    {
        std::ifstream in(path);
        EXPECT_TRUE(in.is_open()) << "cannot open " << path;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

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
    rights right;           // the right that refuses it; none: allowed
    long version;           // the first Landlock ABI version with that right; 0: allowed
    int error;              // errno of a refusal, 0 for success
    rights also = {};       // other rights that the attempt needs
};

void PrintTo(attempt_case const& row, std::ostream* out)
{
    *out << row.name;
}

// A row for each right that the program refuses, at the version of
// Landlock that brought the right in; the rights of every version come
// from here.  Filesystem refusals end in EACCES, scoped ones in EPERM.
attempt_case const ATTEMPTS[] = {
    {"ReadFile", "read", {}, 0, 0},
    {"ReadDirectory", "read-directory", {}, 0, 0},
    {"Stat", "stat", {}, 0, 0},
    {"AccessForWriting", "access-write", {}, 0, 0},
    {"SignalItself", "signal-self", {}, 0, 0},
    {"Execute", "execute", EXECUTE, 1, EACCES},
    {"OpenForWriting", "write", WRITE_FILE, 1, EACCES},
    {"RemoveDirectory", "remove-directory", REMOVE_DIR, 1, EACCES},
    {"RemoveFile", "remove-file", REMOVE_FILE, 1, EACCES},
    {"MakeCharacterDevice", "make-char-device", MAKE_CHAR, 1, EACCES},
    {"MakeDirectory", "make-directory", MAKE_DIR, 1, EACCES},
    {"CreateFile", "create", MAKE_REG, 1, EACCES},
    {"MakeSocketFile", "make-socket", MAKE_SOCK, 1, EACCES},
    {"MakeFifo", "make-fifo", MAKE_FIFO, 1, EACCES},
    {"MakeBlockDevice", "make-block-device", MAKE_BLOCK, 1, EACCES},
    {"MakeSymbolicLink", "make-symlink", MAKE_SYM, 1, EACCES},
    // Moving a file to another directory removes it from one and makes it
    // in the other, which version 1 refuses already.
    {"RenameAcrossDirectories", "rename-across", REFER, 2, EACCES, REMOVE_FILE | MAKE_REG},
    {"Truncate", "truncate", TRUNCATE, 3, EACCES},
    {"BindTcp", "bind-tcp", BIND_TCP, 4, EACCES},
    {"ConnectTcp", "connect-tcp", CONNECT_TCP, 4, EACCES},
    {"ConnectAbstractUnixSocket", "connect-abstract", ABSTRACT_UNIX_SOCKET, 6, EPERM},
    {"SignalParent", "signal-parent", SIGNAL, 6, EPERM},
};

// The rights that the program is to hand a kernel of Landlock version
// `version`: those of the rows of that version and before.  The kernel
// played knows these alone, so a right that the program hands and no row
// tries makes it refuse the ruleset.
rights rights_under(long version)
{
    rights known;
    for (auto const& row : ATTEMPTS)
        if (row.version <= version)
            known = known | row.right;
    return known;
}

// The newest version in the table; the versions played are those up to
// it and one past it, which adds nothing.
long const NEWEST = std::max_element(std::begin(ATTEMPTS), std::end(ATTEMPTS),
                                     [](auto const& a, auto const& b) {
                                         return a.version < b.version;
                                     })->version;

std::vector<long> versions_played()
{
    std::vector<long> versions;
    for (long version = 1; version <= NEWEST + 1; ++version)
        versions.push_back(version);
    return versions;
}

// Checks the rulesets that the program asked for, as the library recorded
// them: the kernel accepted one, which handles exactly `expected`, or none
// when `expected` is empty; and it came out as `descriptor` unless that is
// -1.  A request the kernel refused may come before, as a program may ask
// for a newer ruleset first.
void expect_ruleset(std::string const& record, rights const& expected, int descriptor)
{
    struct request {
        rights handled;
        std::size_t size = 0;
        long result = 0;
    };
    std::istringstream lines(record);
    std::vector<request> accepted;
    for (request each; lines >> each.handled.fs >> each.handled.net >> each.handled.scoped
                       >> each.size >> each.result;)
        if (each.result >= 0)
            accepted.push_back(each);
    ASSERT_TRUE(lines.eof()) << "an unreadable record of rulesets:\n" << record;
    if (expected == rights{}) {
        EXPECT_TRUE(accepted.empty()) << "rulesets (masks, size, result):\n" << record;
        return;
    }
    ASSERT_EQ(accepted.size(), 1U) << "rulesets (masks, size, result):\n" << record;
    EXPECT_EQ(accepted[0].handled, expected) << "handed with size " << accepted[0].size;
    if (descriptor >= 0) {
        EXPECT_EQ(accepted[0].result, descriptor) << "the ruleset's descriptor";
    }
}

// An attempt, a way of running, and the Landlock version of the kernel
// that the library plays, or 0 for the running kernel as it is.
class ConfinementTest
    : public testing::TestWithParam<std::tuple<attempt_case, answer_case, long>> {};

TEST_P(ConfinementTest, AttemptAtExitEndsAsTheKernelAllows)
{
    if (auto const reason = preload_unavailable(BRIMWELL_CONFINEMENT_PRELOAD))
        GTEST_SKIP() << *reason;
    auto const& [row, run, played] = GetParam();
    landlock_support const landlock = kernel_landlock();
    if ((row.version > 0 || played > 0) && landlock.version == 0)
        GTEST_SKIP() << landlock.missing;
    if (played == 0 && row.version > landlock.version)
        GTEST_SKIP() << "the kernel's Landlock ABI is version " << landlock.version
                     << ", the refusal needs " << row.version;
    // The running kernel enforces what the library lets through.
    if (landlock.version < std::min(played, NEWEST))
        GTEST_SKIP() << "the kernel's Landlock ABI is version " << landlock.version
                     << ", short of the rights of version " << played;
    long const version = played > 0 ? played : landlock.version;
    rights const handled = rights_under(version);
    attempt_fixture const fixture;
    program_result const result =
        run_brimwell(run.operands, fixture.options_for(row.attempt, run, played, handled));
    expect_exit(result, run.status, diagnostic_line("prog", run.err));
    int const error = (row.right | row.also).shares_with(handled) ? row.error : 0;
    EXPECT_EQ(fixture.report(), expected_report(run, error))
        << "expected " << (error == 0 ? "success" : std::strerror(error)) << " under version "
        << version;
    expect_ruleset(fixture.rulesets(), handled, run.closed);
}

std::string attempt_row_name(
    testing::TestParamInfo<std::tuple<attempt_case, answer_case, long>> const& info)
{
    auto const& [row, run, played] = info.param;
    if (played > 0)
        return row.name + std::string("AtVersion") + std::to_string(played);
    return row.name + std::string(run.name);
}

// Every attempt on every way of running, on the running kernel; and on the
// way that answers true, under each version played.
INSTANTIATE_TEST_SUITE_P(Attempts, ConfinementTest,
                         testing::Combine(testing::ValuesIn(ATTEMPTS), testing::ValuesIn(ANSWERS),
                                          testing::Values(0L)),
                         attempt_row_name);
INSTANTIATE_TEST_SUITE_P(Versions, ConfinementTest,
                         testing::Combine(testing::ValuesIn(ATTEMPTS),
                                          testing::Values(ANSWERS[0]),
                                          testing::ValuesIn(versions_played())),
                         attempt_row_name);

#if BRIMWELL_HAVE_LANDLOCK
// Before exec, in the child: stacks Landlock domains that refuse only the
// making of block devices, which no unconfined run tries, until the kernel
// takes no more, so that the program's own confinement fails.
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

// Before exec, in the child: a seccomp filter answers the call `number`
// with `error` where the low 32 bits of its argument `argument` are
// `value`, and lets every other call through.
void refuse_call(long number, unsigned argument, std::uint32_t value, int error)
{
    constexpr unsigned LOW_WORD = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                 static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * argument + LOW_WORD)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
        || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(125);
}

// The kernel tells its Landlock version, then has no descriptor left for
// the ruleset (the version query is the one call with flags).
void refuse_ruleset()
{
    refuse_call(SYS_landlock_create_ruleset, 2, 0, EMFILE);
}

// The kernel makes the ruleset, but a filter of the caller's refuses
// the program no new privileges, without which Landlock confines no
// unprivileged process.
void refuse_no_new_privileges()
{
    refuse_call(SYS_prctl, 0, PR_SET_NO_NEW_PRIVS, EPERM);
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

void PrintTo(unconfinable_case const& row, std::ostream* out)
{
    *out << row.name;
}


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
    bool const preloaded = !preload_unavailable(BRIMWELL_CONFINEMENT_PRELOAD);
    if (answer.pending && !preloaded)
        GTEST_SKIP() << "no library can leave output pending: "
                     << *preload_unavailable(BRIMWELL_CONFINEMENT_PRELOAD);
    attempt_fixture const fixture;
    program_options options =
        preloaded ? fixture.options_for("create", answer) : fixture.plain_options(answer);
    auto const arrange = options.in_child;
    options.in_child = [arrange, prepare = process.prepare] {
        arrange();
        prepare();
    };
    expect_exit(run_brimwell(answer.operands, options), answer.status,
                diagnostic_line("prog", answer.err));
    if (preloaded) {
        EXPECT_EQ(fixture.report(), expected_report(answer, 0))
            << "the run was confined all the same";
    }
}

#if BRIMWELL_HAVE_LANDLOCK
unconfinable_case const UNCONFINABLE[] = {
    {"NestingLimit", fill_nesting_limit, true, false},
    {"NoLandlockCalls", hide_landlock, false, true},
    {"RulesetRefused", refuse_ruleset, true, true},
    {"NoNewPrivilegesRefused", refuse_no_new_privileges, true, true},
};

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
