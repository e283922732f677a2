// Unary file and string tests, and the file comparisons, run against a tree
// of files made afresh for each test in a directory of its own.

#include "eval/file_time.h"
#include "harness/program.h"
#include "harness/temp_dir.h"
#include "support/exit_status.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <utility>
#include <vector>

namespace {

std::string const EMPTY;

struct file_times {
    timespec access;
    timespec modification;
};

// Files whose times are set exactly.  For -N the access time is compared
// with the modification time, for -nt and -ot the modification times of two
// files, both to the nanosecond.  Those that -nt and -ot compare before 2038
// share one later access time, so that only their modification times tell
// them apart.
struct timed_file {
    char const* name;
    file_times times;
};

// Times past 2038-01-19 03:14:07 UTC, the last second a signed 32-bit
// time_t holds: a build whose stat() cannot report them takes such a file for
// a missing one.
constexpr std::int64_t LAST_32_BIT_SECOND = 0x7FFFFFFF;
constexpr std::int64_t FIRST_SECOND_PAST_32_BITS = std::int64_t{1} << 31;
constexpr std::int64_t YEAR_2242 = std::int64_t{1} << 33;

constexpr timed_file TIMED_FILES[] = {
    {"written_after_read", {{1000, 100}, {1000, 200}}},
    {"read_after_write", {{1000, 200}, {1000, 100}}},
    {"read_as_written", {{1000, 100}, {1000, 100}}},
    {"written_next_second", {{1000, 999999999}, {1001, 0}}},
    {"read_next_second", {{1001, 0}, {1000, 999999999}}},
    {"older", {{5000, 0}, {1000, 0}}},
    {"newer", {{5000, 0}, {2000, 0}}},
    {"-l", {{5000, 0}, {1000, 0}}},
    {"before_1970", {{5000, 0}, {-100, 0}}},
    // Apart only in nanoseconds: whole seconds would call them equal.
    {"early", {{5000, 0}, {3000, 100'000'000}}},
    {"early_twin", {{5000, 0}, {3000, 100'000'000}}},
    {"one_nanosecond_later", {{5000, 0}, {3000, 100'000'001}}},
    {"late", {{5000, 0}, {3000, 900'000'000}}},
    // More nanoseconds than "early", but a second before it.
    {"end_of_second", {{5000, 0}, {2999, 999'999'999}}},
    {"before_2038", {{LAST_32_BIT_SECOND, 0}, {LAST_32_BIT_SECOND, 0}}},
    {"after_2038", {{FIRST_SECOND_PAST_32_BITS, 0}, {FIRST_SECOND_PAST_32_BITS, 0}}},
    {"year_2242", {{YEAR_2242, 0}, {YEAR_2242, 0}}},
    {"written_after_2038", {{LAST_32_BIT_SECOND, 0}, {FIRST_SECOND_PAST_32_BITS, 0}}},
    {"read_after_2038", {{FIRST_SECOND_PAST_32_BITS, 0}, {LAST_32_BIT_SECOND, 0}}},
    {"written_in_2242", {{FIRST_SECOND_PAST_32_BITS, 0}, {YEAR_2242, 0}}},
};

// Sparse files at and past the 4 GiB that a 32-bit size holds, each a
// multiple of it, so that a size cut to 32 bits reads as empty.
struct large_file {
    char const* name;
    std::int64_t size;
};

constexpr large_file LARGE_FILES[] = {
    {"sparse", std::int64_t{1} << 32},
    {"sparse_8g", std::int64_t{1} << 33},
};

// Owns the directory and runs the program with it as the working
// directory, so that the tables can name files relatively.
class FileTree : public testing::Test {
protected:
    void SetUp() override
    {
        dir_.emplace();
        auto const path = [this](char const* name) { return *dir_ / name; };
        make_file(path("file"), "ab\n", 0644);
        make_file(path("empty"), "", 0644);
        make_file(path("exec"), "#!/bin/sh\n", 0755);
        make_file(path("setuid"), "", 04644);
        make_file(path("setgid"), "", 02644);
        check_call(mkdir(path("dir").c_str(), 0755), "mkdir dir");
        check_call(mkdir(path("sticky").c_str(), 0755), "mkdir sticky");
        check_call(chmod(path("sticky").c_str(), 01777), "chmod sticky");
        check_call(symlink("file", path("link").c_str()), "symlink link");
        check_call(symlink("dir", path("dirlink").c_str()), "symlink dirlink");
        check_call(symlink("missing", path("dangling").c_str()), "symlink dangling");
        check_call(link(path("file").c_str(), path("hard").c_str()), "link hard");
        check_call(symlink("older", path("link_to_older").c_str()), "symlink link_to_older");
        check_call(symlink("written_after_read", path("link_to_written_after_read").c_str()),
                   "symlink link_to_written_after_read");
        check_call(mkfifo(path("fifo").c_str(), 0644), "mkfifo");
        make_socket(path("socket"));
        // A file system without sparse files, or with a smaller size limit,
        // refuses them; the rows that need them are then skipped.
        has_large_files_ = true;
        for (auto const& file : LARGE_FILES) {
            make_file(path(file.name), "", 0644);
            if (truncate(path(file.name).c_str(), file.size) != 0)
                has_large_files_ = false;
        }
        // One byte each, so that -s holds for every one that can be read.
        for (auto const& file : TIMED_FILES) {
            make_file(path(file.name), "t", 0644);
            timespec const times[2] = {file.times.access, file.times.modification};
            check_call(utimensat(AT_FDCWD, path(file.name).c_str(), times, 0),
                       std::string("utimensat ") + file.name);
            // A file system that keeps coarser times would make the rows
            // that compare nanoseconds meaningless.
            struct stat status;
            check_call(stat(path(file.name).c_str(), &status), std::string("stat ") + file.name);
            ASSERT_EQ(status.st_mtim.tv_sec, file.times.modification.tv_sec) << file.name;
            ASSERT_EQ(status.st_mtim.tv_nsec, file.times.modification.tv_nsec) << file.name;
        }
        check_call(link(path("-l").c_str(), path("same_as_dash_l").c_str()),
                   "link same_as_dash_l");
        // Only a privileged process may make a device node; elsewhere the
        // rows that need one are skipped.
        has_block_device_ =
            mknod(path("block").c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0;
    }

    void TearDown() override { dir_.reset(); }

    static void make_socket(std::string const& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path) << path;
        path.copy(address.sun_path, path.size());
        int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        check_call(fd, "socket");
        int const bound = bind(fd, reinterpret_cast<sockaddr const*>(&address), sizeof address);
        close(fd);
        check_call(bound, "bind " + path);
    }

    program_result run(std::vector<std::string> const& operands) const
    {
        std::string const dir = dir_->path();
        return run_brimwell(operands, {
            .invocation_name = "prog",
            .in_child = [dir] {
                if (chdir(dir.c_str()) != 0)
                    _exit(125);
            },
        });
    }

    // Runs `operands` and checks the status, standard error after "prog: "
    // ("" when silent) and that nothing went to standard output.
    void expect_run(std::vector<std::string> const& operands, int status,
                    std::string_view err = "") const
    {
        SCOPED_TRACE(testing::PrintToString(operands));
        expect_exit(run(operands), status, diagnostic_line("prog", err));
    }

    bool has_block_device_ = false;
    bool has_large_files_ = false;

private:
    std::optional<temp_dir> dir_;
};

struct unary_case {
    char const* name;       // test name: letters and digits
    char const* op;
    std::string operand;
    int status;             // EXIT_TRUE or EXIT_FALSE
};

void PrintTo(unary_case const& row, std::ostream* out)
{
    *out << row.name;
}

class UnaryTest : public FileTree, public testing::WithParamInterface<unary_case> {
protected:
    // Each row is run alone, negated, and between two other terms of the
    // grammar.  The last form shows that the operator took exactly its
    // operand (one token more or less leaves the expression malformed) and
    // that its value is exactly 1 when true, since "-a" combines values
    // bitwise.
    void expect_row()
    {
        unary_case const& row = GetParam();
        if (row.operand == "block" && !has_block_device_)
            GTEST_SKIP() << "no block device can be made here";
        if (row.operand.starts_with("sparse") && !has_large_files_)
            GTEST_SKIP() << "the file system here refuses a sparse file of 8 GiB";
        int const negated = row.status == EXIT_TRUE ? EXIT_FALSE : EXIT_TRUE;
        expect_run({row.op, row.operand}, row.status);
        expect_run({"!", row.op, row.operand}, negated);
        expect_run({"x", "-a", row.op, row.operand, "-a", "x"}, row.status);
    }
};

TEST_P(UnaryTest, AloneNegatedAndInsideAnExpression)
{
    expect_row();
}

// The reason to skip a row whose answer rests on the nanoseconds of the
// file times, or nothing where the program under test sees them: not in
// a build whose times have whole seconds only (the forced fallbacks), nor
// under qemu-s390x with musl, whose stat() makes the stat system call, to
// which that emulator answers with whole seconds.  The rows that hold at
// whole seconds run there too.
std::optional<std::string> whole_seconds()
{
    if (!FILE_TIMES_HAVE_NANOSECONDS)
        return "this build's file times have whole seconds only";
    std::string const emulator = exec_call_for(brimwell_path(), {}).file;
    if (library_under_test() == c_library::musl && under_emulator()
        && emulator.ends_with("/qemu-s390x"))
        return "qemu-s390x answers musl's stat system call with whole seconds";
    return std::nullopt;
}

// The rows of times apart by less than a second.
class SubSecondUnaryTest : public UnaryTest {};

TEST_P(SubSecondUnaryTest, AloneNegatedAndInsideAnExpression)
{
    if (auto const reason = whole_seconds())
        GTEST_SKIP() << *reason;
    expect_row();
}

unary_case const EXISTS[] = {
    {"RegularFile", "-e", "file", EXIT_TRUE},
    {"EmptyFile", "-e", "empty", EXIT_TRUE},
    {"Directory", "-e", "dir", EXIT_TRUE},
    {"LinkToFile", "-e", "link", EXIT_TRUE},
    {"DanglingLink", "-e", "dangling", EXIT_FALSE},
    {"Fifo", "-e", "fifo", EXIT_TRUE},
    {"Socket", "-e", "socket", EXIT_TRUE},
    {"DevNull", "-e", "/dev/null", EXIT_TRUE},
    {"Missing", "-e", "missing", EXIT_FALSE},
    {"EmptyOperand", "-e", EMPTY, EXIT_FALSE},
    {"DashARegularFile", "-a", "file", EXIT_TRUE},
    {"DashADanglingLink", "-a", "dangling", EXIT_FALSE},
    {"DashAEmptyOperand", "-a", EMPTY, EXIT_FALSE},
    {"Before2038", "-e", "before_2038", EXIT_TRUE},
    {"After2038", "-e", "after_2038", EXIT_TRUE},
    {"InYear2242", "-e", "year_2242", EXIT_TRUE},
};

unary_case const FILE_TYPES[] = {
    {"RegularRegularFile", "-f", "file", EXIT_TRUE},
    {"RegularEmptyFile", "-f", "empty", EXIT_TRUE},
    {"RegularHardLink", "-f", "hard", EXIT_TRUE},
    {"RegularLinkToFile", "-f", "link", EXIT_TRUE},
    {"RegularDirectory", "-f", "dir", EXIT_FALSE},
    {"RegularDanglingLink", "-f", "dangling", EXIT_FALSE},
    {"RegularFifo", "-f", "fifo", EXIT_FALSE},
    {"RegularSocket", "-f", "socket", EXIT_FALSE},
    {"RegularDevNull", "-f", "/dev/null", EXIT_FALSE},
    {"RegularEmptyOperand", "-f", EMPTY, EXIT_FALSE},
    {"RegularAfter2038", "-f", "after_2038", EXIT_TRUE},
    {"RegularInYear2242", "-f", "year_2242", EXIT_TRUE},
    {"DirectoryDirectory", "-d", "dir", EXIT_TRUE},
    {"DirectoryLinkToDirectory", "-d", "dirlink", EXIT_TRUE},
    {"DirectoryRegularFile", "-d", "file", EXIT_FALSE},
    {"DirectoryMissing", "-d", "missing", EXIT_FALSE},
    {"DirectoryEmptyOperand", "-d", EMPTY, EXIT_FALSE},
    {"BlockBlockDevice", "-b", "block", EXIT_TRUE},
    {"BlockDevNull", "-b", "/dev/null", EXIT_FALSE},
    {"BlockRegularFile", "-b", "file", EXIT_FALSE},
    {"CharacterDevNull", "-c", "/dev/null", EXIT_TRUE},
    {"CharacterBlockDevice", "-c", "block", EXIT_FALSE},
    {"CharacterRegularFile", "-c", "file", EXIT_FALSE},
    {"CharacterEmptyOperand", "-c", EMPTY, EXIT_FALSE},
    {"FifoFifo", "-p", "fifo", EXIT_TRUE},
    {"FifoSocket", "-p", "socket", EXIT_FALSE},
    {"FifoRegularFile", "-p", "file", EXIT_FALSE},
    {"SocketSocket", "-S", "socket", EXIT_TRUE},
    {"SocketFifo", "-S", "fifo", EXIT_FALSE},
    {"SocketRegularFile", "-S", "file", EXIT_FALSE},
    {"SocketMissing", "-S", "missing", EXIT_FALSE},
};

unary_case const SYMBOLIC_LINKS[] = {
    {"LinkToFile", "-h", "link", EXIT_TRUE},
    {"LinkToDirectory", "-h", "dirlink", EXIT_TRUE},
    {"DanglingLink", "-h", "dangling", EXIT_TRUE},
    {"RegularFile", "-h", "file", EXIT_FALSE},
    {"HardLink", "-h", "hard", EXIT_FALSE},
    {"Directory", "-h", "dir", EXIT_FALSE},
    {"Missing", "-h", "missing", EXIT_FALSE},
    {"EmptyOperand", "-h", EMPTY, EXIT_FALSE},
    {"CapitalLLinkToFile", "-L", "link", EXIT_TRUE},
    {"CapitalLDanglingLink", "-L", "dangling", EXIT_TRUE},
    {"CapitalLRegularFile", "-L", "file", EXIT_FALSE},
    {"CapitalLEmptyOperand", "-L", EMPTY, EXIT_FALSE},
};

unary_case const MODE_BITS[] = {
    {"SetUserIdSet", "-u", "setuid", EXIT_TRUE},
    {"SetUserIdOnSetGroupId", "-u", "setgid", EXIT_FALSE},
    {"SetUserIdPlainFile", "-u", "file", EXIT_FALSE},
    {"SetUserIdMissing", "-u", "missing", EXIT_FALSE},
    {"SetGroupIdSet", "-g", "setgid", EXIT_TRUE},
    {"SetGroupIdOnSetUserId", "-g", "setuid", EXIT_FALSE},
    {"SetGroupIdPlainFile", "-g", "file", EXIT_FALSE},
    {"SetGroupIdEmptyOperand", "-g", EMPTY, EXIT_FALSE},
    {"StickySet", "-k", "sticky", EXIT_TRUE},
    {"StickyPlainDirectory", "-k", "dir", EXIT_FALSE},
    {"StickyPlainFile", "-k", "file", EXIT_FALSE},
    {"StickyMissing", "-k", "missing", EXIT_FALSE},
};

unary_case const SIZES[] = {
    {"NonEmptyFile", "-s", "file", EXIT_TRUE},
    {"EmptyFile", "-s", "empty", EXIT_FALSE},
    {"FourGibibytes", "-s", "sparse", EXIT_TRUE},
    {"EightGibibytes", "-s", "sparse_8g", EXIT_TRUE},
    {"NonEmptyAfter2038", "-s", "after_2038", EXIT_TRUE},
    {"NonEmptyInYear2242", "-s", "year_2242", EXIT_TRUE},
    {"LinkToFile", "-s", "link", EXIT_TRUE},
    {"DanglingLink", "-s", "dangling", EXIT_FALSE},
    {"DevNull", "-s", "/dev/null", EXIT_FALSE},
    {"Missing", "-s", "missing", EXIT_FALSE},
    {"EmptyOperand", "-s", EMPTY, EXIT_FALSE},
};

// The tree belongs to the user running the tests, who is also the
// effective user; the cases where they differ are in effective_ids_test.cpp.
unary_case const OWNERSHIP_AND_ACCESS[] = {
    {"OwnerOwnFile", "-O", "file", EXIT_TRUE},
    {"OwnerMissing", "-O", "missing", EXIT_FALSE},
    {"OwnerDanglingLink", "-O", "dangling", EXIT_FALSE},
    {"OwnerEmptyOperand", "-O", EMPTY, EXIT_FALSE},
    {"OwnerAfter2038", "-O", "after_2038", EXIT_TRUE},
    {"GroupOwnFile", "-G", "file", EXIT_TRUE},
    {"GroupAfter2038", "-G", "after_2038", EXIT_TRUE},
    {"GroupMissing", "-G", "missing", EXIT_FALSE},
    {"GroupEmptyOperand", "-G", EMPTY, EXIT_FALSE},
    {"ReadableFile", "-r", "file", EXIT_TRUE},
    {"ReadableMissing", "-r", "missing", EXIT_FALSE},
    {"ReadableDanglingLink", "-r", "dangling", EXIT_FALSE},
    {"ReadableEmptyOperand", "-r", EMPTY, EXIT_FALSE},
    {"WritableFile", "-w", "file", EXIT_TRUE},
    {"WritableDirectory", "-w", "dir", EXIT_TRUE},
    {"WritableMissing", "-w", "missing", EXIT_FALSE},
    {"WritableEmptyOperand", "-w", EMPTY, EXIT_FALSE},
    // No execute bit at all is refused even to a privileged user.
    {"ExecutableScript", "-x", "exec", EXIT_TRUE},
    {"ExecutableDirectory", "-x", "dir", EXIT_TRUE},
    {"ExecutableWithoutExecuteBits", "-x", "file", EXIT_FALSE},
    {"ExecutableMissing", "-x", "missing", EXIT_FALSE},
    {"ExecutableEmptyOperand", "-x", EMPTY, EXIT_FALSE},
};

unary_case const MODIFIED_SINCE_READ[] = {
    {"ReadAfterWrite", "-N", "read_after_write", EXIT_FALSE},
    {"ReadAsWritten", "-N", "read_as_written", EXIT_FALSE},
    {"WrittenNextSecond", "-N", "written_next_second", EXIT_TRUE},
    {"ReadNextSecond", "-N", "read_next_second", EXIT_FALSE},
    {"Missing", "-N", "missing", EXIT_FALSE},
    {"EmptyOperand", "-N", EMPTY, EXIT_FALSE},
    {"WrittenPast2038", "-N", "written_after_2038", EXIT_TRUE},
    {"ReadPast2038", "-N", "read_after_2038", EXIT_FALSE},
    {"WrittenInYear2242", "-N", "written_in_2242", EXIT_TRUE},
    {"ReadAndWrittenInYear2242", "-N", "year_2242", EXIT_FALSE},
};

// Written a tenth of a microsecond after the last read, in the same second.
unary_case const MODIFIED_WITHIN_A_SECOND[] = {
    {"WrittenAfterRead", "-N", "written_after_read", EXIT_TRUE},
    // The link's own times are those of its making, read as written.
    {"LinkToWrittenAfterRead", "-N", "link_to_written_after_read", EXIT_TRUE},
};

// -o in the place of a term has no shell options to ask about.
unary_case const STRINGS[] = {
    {"NonEmptyOnEmpty", "-n", EMPTY, EXIT_FALSE},
    {"NonEmptyOnWord", "-n", "x", EXIT_TRUE},
    {"NonEmptyOnBlank", "-n", " ", EXIT_TRUE},
    {"NonEmptyOnOperator", "-n", "-n", EXIT_TRUE},
    {"EmptyOnEmpty", "-z", EMPTY, EXIT_TRUE},
    {"EmptyOnWord", "-z", "x", EXIT_FALSE},
    {"EmptyOnBlank", "-z", " ", EXIT_FALSE},
    {"ShellOptionWord", "-o", "x", EXIT_FALSE},
    {"ShellOptionEmpty", "-o", EMPTY, EXIT_FALSE},
    {"ShellOptionFile", "-o", "file", EXIT_FALSE},
};

auto const row_name = [](auto const& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Exists, UnaryTest, testing::ValuesIn(EXISTS), row_name);
INSTANTIATE_TEST_SUITE_P(FileTypes, UnaryTest, testing::ValuesIn(FILE_TYPES), row_name);
INSTANTIATE_TEST_SUITE_P(SymbolicLinks, UnaryTest, testing::ValuesIn(SYMBOLIC_LINKS), row_name);
INSTANTIATE_TEST_SUITE_P(ModeBits, UnaryTest, testing::ValuesIn(MODE_BITS), row_name);
INSTANTIATE_TEST_SUITE_P(Sizes, UnaryTest, testing::ValuesIn(SIZES), row_name);
INSTANTIATE_TEST_SUITE_P(OwnershipAndAccess, UnaryTest,
                         testing::ValuesIn(OWNERSHIP_AND_ACCESS), row_name);
INSTANTIATE_TEST_SUITE_P(ModifiedSinceRead, UnaryTest,
                         testing::ValuesIn(MODIFIED_SINCE_READ), row_name);
INSTANTIATE_TEST_SUITE_P(ModifiedSinceRead, SubSecondUnaryTest,
                         testing::ValuesIn(MODIFIED_WITHIN_A_SECOND), row_name);
INSTANTIATE_TEST_SUITE_P(Strings, UnaryTest, testing::ValuesIn(STRINGS), row_name);

struct expression_case {
    char const* name;
    std::vector<std::string> operands;
    int status;
    char const* err = "";   // exact stderr after "prog: "; "" when silent
};

void PrintTo(expression_case const& row, std::ostream* out)
{
    *out << row.name;
}

class ExpressionTest : public FileTree,
                       public testing::WithParamInterface<expression_case> {};

TEST_P(ExpressionTest, StatusAndStderrAreExact)
{
    expression_case const& row = GetParam();
    expect_run(row.operands, row.status, row.err);
}

// The rows of times apart by less than a second.
class SubSecondExpressionTest : public ExpressionTest {};

TEST_P(SubSecondExpressionTest, StatusAndStderrAreExact)
{
    if (auto const reason = whole_seconds())
        GTEST_SKIP() << *reason;
    expression_case const& row = GetParam();
    expect_run(row.operands, row.status, row.err);
}

// Modification times compare to the nanosecond, across the second that 32
// bits cannot hold and far past it; a file that exists is newer than one
// that does not, and a symbolic link counts as its target.  -ef holds for
// two names of one file.
expression_case const FILE_COMPARISONS[] = {
    {"NewerIsNewer", {"newer", "-nt", "older"}, EXIT_TRUE},
    {"OlderIsNotNewer", {"older", "-nt", "newer"}, EXIT_FALSE},
    {"OlderIsOlder", {"older", "-ot", "newer"}, EXIT_TRUE},
    {"NewerIsNotOlder", {"newer", "-ot", "older"}, EXIT_FALSE},
    {"FileIsNotNewerThanItself", {"newer", "-nt", "newer"}, EXIT_FALSE},
    {"FileIsNotOlderThanItself", {"newer", "-ot", "newer"}, EXIT_FALSE},
    {"EarlierNanosecondIsNotNewer", {"early", "-nt", "late"}, EXIT_FALSE},
    {"LaterNanosecondIsNotOlder", {"late", "-ot", "early"}, EXIT_FALSE},
    {"SameNanosecondIsNotNewer", {"early_twin", "-nt", "early"}, EXIT_FALSE},
    {"SameNanosecondIsNotOlder", {"early_twin", "-ot", "early"}, EXIT_FALSE},
    {"EarlierSecondIsNotNewer", {"end_of_second", "-nt", "early"}, EXIT_FALSE},
    {"EarlierSecondIsOlder", {"end_of_second", "-ot", "early"}, EXIT_TRUE},
    {"BeforeEpochIsOlder", {"before_1970", "-ot", "older"}, EXIT_TRUE},
    {"AfterEpochIsNewerThanBefore", {"older", "-nt", "before_1970"}, EXIT_TRUE},
    {"After2038NewerThanBefore", {"after_2038", "-nt", "before_2038"}, EXIT_TRUE},
    {"Before2038NotNewerThanAfter", {"before_2038", "-nt", "after_2038"}, EXIT_FALSE},
    {"Before2038OlderThanAfter", {"before_2038", "-ot", "after_2038"}, EXIT_TRUE},
    {"After2038NotOlderThanBefore", {"after_2038", "-ot", "before_2038"}, EXIT_FALSE},
    {"Year2242NewerThan2038", {"year_2242", "-nt", "after_2038"}, EXIT_TRUE},
    {"After2038NotNewerThan2242", {"after_2038", "-nt", "year_2242"}, EXIT_FALSE},
    {"After2038OlderThan2242", {"after_2038", "-ot", "year_2242"}, EXIT_TRUE},
    {"Year2242NotOlderThan2038", {"year_2242", "-ot", "after_2038"}, EXIT_FALSE},

    {"ExistingIsNewerThanMissing", {"older", "-nt", "missing"}, EXIT_TRUE},
    {"MissingIsNotNewer", {"missing", "-nt", "older"}, EXIT_FALSE},
    {"MissingIsOlderThanExisting", {"missing", "-ot", "older"}, EXIT_TRUE},
    {"ExistingIsNotOlderThanMissing", {"older", "-ot", "missing"}, EXIT_FALSE},
    {"TwoMissingAreNotNewer", {"missing", "-nt", "gone"}, EXIT_FALSE},
    {"TwoMissingAreNotOlder", {"missing", "-ot", "gone"}, EXIT_FALSE},
    {"After2038NewerThanMissing", {"after_2038", "-nt", "missing"}, EXIT_TRUE},
    {"MissingNotNewerThan2242", {"missing", "-nt", "year_2242"}, EXIT_FALSE},
    {"MissingOlderThan2242", {"missing", "-ot", "year_2242"}, EXIT_TRUE},
    {"After2038NotOlderThanMissing", {"after_2038", "-ot", "missing"}, EXIT_FALSE},
    {"DanglingLinkCountsAsMissing", {"older", "-nt", "dangling"}, EXIT_TRUE},
    {"EmptyNameCountsAsMissing", {EMPTY, "-ot", "older"}, EXIT_TRUE},
    {"LinkIsJudgedByItsTarget", {"link_to_older", "-nt", "newer"}, EXIT_FALSE},
    {"LinkToOlderIsOlder", {"link_to_older", "-ot", "newer"}, EXIT_TRUE},
    {"FileThroughDirectory", {"dir/../newer", "-nt", "older"}, EXIT_TRUE},

    {"FileIsItself", {"file", "-ef", "file"}, EXIT_TRUE},
    {"HardLinkIsTheSameFile", {"file", "-ef", "hard"}, EXIT_TRUE},
    {"SameFileFromTheLink", {"hard", "-ef", "file"}, EXIT_TRUE},
    {"SymbolicLinkIsItsTarget", {"link", "-ef", "file"}, EXIT_TRUE},
    {"TargetIsItsSymbolicLink", {"file", "-ef", "link"}, EXIT_TRUE},
    {"SymbolicAndHardLinks", {"link", "-ef", "hard"}, EXIT_TRUE},
    {"DirectoryAndDot", {"dir", "-ef", "dir/."}, EXIT_TRUE},
    {"DifferentFiles", {"file", "-ef", "empty"}, EXIT_FALSE},
    {"LinkToAnotherFile", {"link_to_older", "-ef", "file"}, EXIT_FALSE},
    {"MissingIsNotItself", {"missing", "-ef", "missing"}, EXIT_FALSE},
    {"DanglingLinkIsNotItself", {"dangling", "-ef", "dangling"}, EXIT_FALSE},
    {"ExistingAndMissing", {"file", "-ef", "missing"}, EXIT_FALSE},
    {"MissingAndExisting", {"missing", "-ef", "file"}, EXIT_FALSE},
    {"SameFileAfter2038", {"after_2038", "-ef", "after_2038"}, EXIT_TRUE},
    {"SameFileInYear2242", {"year_2242", "-ef", "year_2242"}, EXIT_TRUE},
    {"SameFileOtherSide2038", {"before_2038", "-ef", "after_2038"}, EXIT_FALSE},
    {"FileComparisonsInGrammar", {"newer", "-nt", "older", "-a", "hard", "-ef", "file"},
     EXIT_TRUE},

    // Three tokens leave no room for a marker: "-l" is a file name.
    {"FileNamedDashLOnTheRight", {"same_as_dash_l", "-ef", "-l"}, EXIT_TRUE},
    {"OtherFileAndDashL", {"file", "-ef", "-l"}, EXIT_FALSE},
    {"FileNamedDashLOnBothSides", {"-l", "-ef", "-l"}, EXIT_TRUE},
    {"FileNamedDashLOnTheLeft", {"-l", "-nt", "missing"}, EXIT_TRUE},

    {"NewerWithLeftLength", {"-l", "newer", "-nt", "older"}, EXIT_ERROR, NEWER_THAN_WITH_LENGTH},
    {"NewerWithRightLength", {"newer", "-nt", "-l", "older"}, EXIT_ERROR, NEWER_THAN_WITH_LENGTH},
    {"OlderWithLeftLength", {"-l", "older", "-ot", "newer"}, EXIT_ERROR, OLDER_THAN_WITH_LENGTH},
    {"OlderWithRightLength", {"older", "-ot", "-l", "newer"}, EXIT_ERROR, OLDER_THAN_WITH_LENGTH},
    {"SameWithLeftLength", {"-l", "file", "-ef", "file"}, EXIT_ERROR, SAME_FILE_WITH_LENGTH},
    {"SameWithRightLength", {"file", "-ef", "-l", "file"}, EXIT_ERROR, SAME_FILE_WITH_LENGTH},
    {"SameWithBothLengths", {"-l", "file", "-ef", "-l", "file"}, EXIT_ERROR, SAME_FILE_WITH_LENGTH},
    {"LengthAfterFalseAnd", {EMPTY, "-a", "newer", "-nt", "-l", "older"}, EXIT_ERROR,
     NEWER_THAN_WITH_LENGTH},
    {"RightMarkerPastGroupEnd", {"(", "newer", "-nt", "-l", ")", ")"}, EXIT_ERROR,
     NEWER_THAN_WITH_LENGTH},
};

// Modification times within one second, apart in their nanoseconds: whole
// seconds would call them equal.
expression_case const WITHIN_A_SECOND[] = {
    {"LaterNanosecondIsNewer", {"late", "-nt", "early"}, EXIT_TRUE},
    {"EarlierNanosecondIsOlder", {"early", "-ot", "late"}, EXIT_TRUE},
    {"OneNanosecondLaterIsNewer", {"one_nanosecond_later", "-nt", "early"}, EXIT_TRUE},
    {"OneNanosecondEarlierIsOlder", {"early", "-ot", "one_nanosecond_later"}, EXIT_TRUE},
};

// An operand is taken as it stands, even where it looks like a connective
// or a parenthesis; -o and -N in the place of a term take theirs too.
expression_case const CONSUMPTION[] = {
    {"OperandThatIsAnd", {"-n", "-a"}, EXIT_TRUE},
    {"OperandThatIsOrAfterAnd", {"x", "-a", "-n", "-o"}, EXIT_TRUE},
    {"OperandThatIsOrBeforeOr", {"-z", "-o", "-o", "x"}, EXIT_TRUE},
    {"OperandsThatAreParentheses", {"-n", ")", "-a", "-z", "("}, EXIT_FALSE},
    {"OperandThatIsCloseInGroup", {"(", "-n", ")", ")"}, EXIT_TRUE},
    {"OperandThatIsNot", {"!", "-e", "!"}, EXIT_TRUE},
    {"ShellOptionBeforeOr", {"-o", "x", "-o", "y"}, EXIT_TRUE},
    {"ShellOptionBeforeAnd", {"-o", "x", "-a", "y"}, EXIT_FALSE},
    {"ShellOptionAfterAnd", {"x", "-a", "-o", "y"}, EXIT_FALSE},
    {"ShellOptionInGroup", {"(", "-o", "x", ")"}, EXIT_FALSE},
    {"OrAfterTermIsConnective", {"", "-o", "x"}, EXIT_TRUE},
    {"LoneShellOptionIsAString", {"-o"}, EXIT_TRUE},
    {"ModifiedBeforeOr", {"-N", "missing", "-o", "x"}, EXIT_TRUE},
    {"ModifiedAfterAnd", {"x", "-a", "-N", "written_next_second"}, EXIT_TRUE},
    {"ModifiedInGroup", {"(", "-N", "read_after_write", ")", "-o", "", "-a", "x"},
     EXIT_FALSE},
    {"LoneModifiedIsAString", {"-N"}, EXIT_TRUE},
};

INSTANTIATE_TEST_SUITE_P(FileComparisons, ExpressionTest,
                         testing::ValuesIn(FILE_COMPARISONS), row_name);
INSTANTIATE_TEST_SUITE_P(Consumption, ExpressionTest, testing::ValuesIn(CONSUMPTION),
                         row_name);
INSTANTIATE_TEST_SUITE_P(FileComparisons, SubSecondExpressionTest,
                         testing::ValuesIn(WITHIN_A_SECOND), row_name);

// Two files with one inode number on different devices.  Inode numbers
// repeat across filesystems (on Linux the roots of /proc, /sys and the
// other pseudo filesystems are all inode 1), and no test directory can make
// such a pair, so one is looked for among the usual mount points.
std::optional<std::pair<char const*, char const*>> same_inode_on_two_devices()
{
    char const* const mount_points[] = {
        "/proc", "/sys", "/dev", "/dev/pts", "/dev/mqueue", "/dev/shm",
        "/sys/fs/cgroup", "/sys/kernel/debug", "/sys/kernel/security", "/run",
    };
    struct stat first;
    struct stat second;
    for (char const* const* left = std::begin(mount_points); left != std::end(mount_points); ++left)
        for (char const* const* right = left + 1; right != std::end(mount_points); ++right)
            if (stat(*left, &first) == 0 && stat(*right, &second) == 0
                && first.st_ino == second.st_ino && first.st_dev != second.st_dev)
                return std::pair{*left, *right};
    return std::nullopt;
}

TEST(SameFile, SameInodeOnAnotherDeviceIsAnotherFile)
{
    auto const pair = same_inode_on_two_devices();
    if (!pair)
        GTEST_SKIP() << "no two of the mount points tried share an inode number "
                        "on different devices";
    auto const [left, right] = *pair;
    SCOPED_TRACE(std::string(left) + " -ef " + right);
    expect_exit(run_brimwell({left, "-ef", right}), EXIT_FALSE);
    expect_exit(run_brimwell({right, "-ef", left}), EXIT_FALSE);
    // Each is still itself, so the answers above are not a failed stat.
    expect_exit(run_brimwell({left, "-ef", left}), EXIT_TRUE);
}

// Every letter that is_unary_op accepts.
char const* const UNARY_OPERATORS[] = {
    "-G", "-L", "-N", "-O", "-S", "-a", "-b", "-c", "-d", "-e", "-f", "-g",
    "-h", "-k", "-n", "-o", "-p", "-r", "-s", "-t", "-u", "-w", "-x", "-z",
};

class MissingOperandTest : public testing::TestWithParam<char const*> {};

// An operator that ends the expression has nothing to test, whatever the
// operator; the four-token form also reaches it through the grammar.
TEST_P(MissingOperandTest, ArgumentExpected)
{
    std::string const op = GetParam();
    std::vector<std::vector<std::string>> const expressions = {
        {"x", "-a", op},
        {"-n", "x", "-a", op},
        {"(", "x", ")", "-o", op},
    };
    for (auto const& operands : expressions) {
        SCOPED_TRACE(testing::PrintToString(operands));
        expect_exit(run_brimwell(operands, {.invocation_name = "prog"}), EXIT_ERROR,
                    "prog: argument expected\n");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOperator, MissingOperandTest,
                         testing::ValuesIn(UNARY_OPERATORS),
    [](auto const& info) {
        char const letter = info.param[1];
        return std::string(1, letter) + (letter >= 'a' ? "Lower" : "Upper");
    });

} // namespace
