// -r, -w, -x, -O and -G answer for the effective user and group IDs.  Copies
// of the program with the set-user-ID or the set-group-ID bit run as a third
// user, so that their real and effective IDs differ.  Making such copies and
// switching users takes root; elsewhere these tests are skipped.

#include "harness/program.h"
#include "harness/temp_dir.h"
#include "support/exit_status.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIMWELL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRIMWELL_ADDRESS_SANITIZER 1
#endif

namespace {

// The leak checker of an AddressSanitizer build fails at the exit of a
// set-ID process, which may not trace itself nor be configured through its
// environment, so such a build cannot run these copies.
#if defined(BRIMWELL_ADDRESS_SANITIZER)
constexpr bool IS_SANITIZER_BUILD = true;
#else
constexpr bool IS_SANITIZER_BUILD = false;
#endif

// System accounts that exist on every Debian system and own nothing here.
constexpr char OWNER_USER[] = "daemon";      // owns the set-user-ID copy
constexpr char RUNNER_USER[] = "nobody";     // runs every copy
constexpr char PROGRAM_GROUP[] = "bin";      // owns the set-group-ID copy
constexpr char RUNNER_GROUP[] = "nogroup";   // the runner's only group

enum class copy_kind {
    plain,            // real and effective IDs stay the runner's
    set_user_id,      // effective user: OWNER_USER
    set_group_id,     // effective group: PROGRAM_GROUP
};

struct id_case {
    char const* name;           // test name: letters and digits
    copy_kind copy;
    std::vector<std::string> operands;
    int status;
};

void PrintTo(id_case const& row, std::ostream* out)
{
    *out << row.name;
}

class EffectiveIdTest : public testing::TestWithParam<id_case> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "needs root to make set-user-ID copies and switch users";
        ASSERT_NO_FATAL_FAILURE(look_up_ids());
        if (IsSkipped())
            return;

        dir_.emplace();
        ASSERT_FALSE(HasFatalFailure());
        // The runner must reach the copies and the files.
        check_call(chmod(dir_->path().c_str(), 0755), "chmod " + dir_->path());
        struct statvfs filesystem;
        check_call(statvfs(dir_->path().c_str(), &filesystem), "statvfs");
        if ((filesystem.f_flag & ST_NOSUID) != 0)
            GTEST_SKIP() << dir_->path() << " is on a file system mounted nosuid";
        for (std::filesystem::path above = std::filesystem::path(dir_->path()).parent_path();
             above != above.parent_path(); above = above.parent_path()) {
            struct stat status;
            check_call(stat(above.c_str(), &status), "stat " + above.string());
            if ((status.st_mode & S_IXOTH) == 0)
                GTEST_SKIP() << above << " cannot be searched by other users (set TMPDIR)";
        }

        ASSERT_NO_FATAL_FAILURE(make_copy("plain", 0, 0, 0755));
        ASSERT_NO_FATAL_FAILURE(make_copy("set_user_id", owner_uid_, 0, 04755));
        ASSERT_NO_FATAL_FAILURE(make_copy("set_group_id", 0, program_gid_, 02755));

        // Each file grants its rights to one user or one group only.
        ASSERT_NO_FATAL_FAILURE(make_owned("owner_rw", owner_uid_, 0, 0600));
        ASSERT_NO_FATAL_FAILURE(make_owned("owner_x", owner_uid_, 0, 0100));
        ASSERT_NO_FATAL_FAILURE(make_owned("runner_rwx", runner_uid_, 0, 0700));
        ASSERT_NO_FATAL_FAILURE(make_owned("group_rw", 0, program_gid_, 0060));
        ASSERT_NO_FATAL_FAILURE(make_owned("group_x", 0, program_gid_, 0010));
        ASSERT_NO_FATAL_FAILURE(make_owned("runner_group_rwx", 0, runner_gid_, 0070));
    }

    void TearDown() override { dir_.reset(); }

    // getpwnam and getgrnam return static storage that the next call
    // overwrites, so each ID is taken at once.
    void look_up_ids()
    {
        bool found = true;
        auto const user_id = [&found](char const* name) {
            passwd const* const entry = getpwnam(name);
            found = found && entry != nullptr;
            return entry != nullptr ? entry->pw_uid : 0;
        };
        auto const group_id = [&found](char const* name) {
            group const* const entry = getgrnam(name);
            found = found && entry != nullptr;
            return entry != nullptr ? entry->gr_gid : 0;
        };
        owner_uid_ = user_id(OWNER_USER);
        runner_uid_ = user_id(RUNNER_USER);
        program_gid_ = group_id(PROGRAM_GROUP);
        runner_gid_ = group_id(RUNNER_GROUP);
        if (!found)
            GTEST_SKIP() << "the users " << OWNER_USER << " and " << RUNNER_USER
                         << " and the groups " << PROGRAM_GROUP << " and " << RUNNER_GROUP
                         << " must exist";
    }

    // chown clears the set-ID bits, so the mode is set after it.
    void set_owner_and_mode(std::string const& path, uid_t uid, gid_t gid, mode_t mode)
    {
        ASSERT_NO_FATAL_FAILURE(check_call(chown(path.c_str(), uid, gid), "chown " + path));
        ASSERT_NO_FATAL_FAILURE(check_call(chmod(path.c_str(), mode), "chmod " + path));
    }

    void make_copy(char const* name, uid_t uid, gid_t gid, mode_t mode)
    {
        std::string const path = *dir_ / name;
        std::error_code error;
        std::filesystem::copy_file(brimwell_path(), path, error);
        ASSERT_FALSE(error) << "copy to " << path << ": " << error.message();
        set_owner_and_mode(path, uid, gid, mode);
    }

    void make_owned(char const* name, uid_t uid, gid_t gid, mode_t mode)
    {
        std::string const path = *dir_ / name;
        ASSERT_NO_FATAL_FAILURE(make_file(path, "data\n", mode));
        set_owner_and_mode(path, uid, gid, mode);
    }

    // Runs the copy as the runner, with the runner's group and no others,
    // in the directory of the files.
    program_result run_as_runner(copy_kind copy, std::vector<std::string> const& operands) const
    {
        char const* const names[] = {"plain", "set_user_id", "set_group_id"};
        std::string const dir = dir_->path();
        uid_t const uid = runner_uid_;
        gid_t const gid = runner_gid_;
        return run_program(*dir_ / names[static_cast<int>(copy)], operands, {
            .invocation_name = "prog",
            .in_child = [dir, uid, gid] {
                if (chdir(dir.c_str()) != 0)
                    _exit(125);
                if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0
                    || setresuid(uid, uid, uid) != 0)
                    _exit(126);
            },
        });
    }

    uid_t owner_uid_ = 0;
    uid_t runner_uid_ = 0;
    gid_t program_gid_ = 0;
    gid_t runner_gid_ = 0;

private:
    std::optional<temp_dir> dir_;
};

TEST_P(EffectiveIdTest, AnswersForTheEffectiveIds)
{
    id_case const& row = GetParam();
    if (IS_SANITIZER_BUILD && row.copy != copy_kind::plain)
        GTEST_SKIP() << "set-ID copies cannot run with the leak checker";
    if (under_emulator() && row.copy != copy_kind::plain)
        GTEST_SKIP() << "the kernel starts the emulator, not the set-ID copy";
    // A status of 125 means no chdir, 126 no switch to the runner, 127 no
    // exec.
    expect_exit(run_as_runner(row.copy, row.operands), row.status);
}

using enum copy_kind;

// Without a set-ID bit the runner's own rights count, the opposite of what
// the set-ID copies answer below: the files tell the two apart.
id_case const PLAIN_COPY[] = {
    {"OwnerFileNotReadable", plain, {"-r", "owner_rw"}, EXIT_FALSE},
    {"RunnerFileReadable", plain, {"-r", "runner_rwx"}, EXIT_TRUE},
    {"RunnerFileExecutable", plain, {"-x", "runner_rwx"}, EXIT_TRUE},
    {"GroupFileNotWritable", plain, {"-w", "group_rw"}, EXIT_FALSE},
    {"RunnerGroupFileReadable", plain, {"-r", "runner_group_rwx"}, EXIT_TRUE},
    {"RunnerOwnsRunnerFile", plain, {"-O", "runner_rwx"}, EXIT_TRUE},
    {"RunnerGroupOwnsRunnerGroupFile", plain, {"-G", "runner_group_rwx"}, EXIT_TRUE},
};

id_case const SET_USER_ID_COPY[] = {
    {"OwnerFileReadable", set_user_id, {"-r", "owner_rw"}, EXIT_TRUE},
    {"OwnerFileWritable", set_user_id, {"-w", "owner_rw"}, EXIT_TRUE},
    {"OwnerFileNotExecutable", set_user_id, {"-x", "owner_rw"}, EXIT_FALSE},
    {"OwnerExecutableOnly", set_user_id, {"-x", "owner_x"}, EXIT_TRUE},
    {"OwnerExecutableNotReadable", set_user_id, {"-r", "owner_x"}, EXIT_FALSE},
    {"RunnerFileNotReadable", set_user_id, {"-r", "runner_rwx"}, EXIT_FALSE},
    {"RunnerFileNotWritable", set_user_id, {"-w", "runner_rwx"}, EXIT_FALSE},
    {"RunnerFileNotExecutable", set_user_id, {"-x", "runner_rwx"}, EXIT_FALSE},
    {"OwnerOwnsOwnerFile", set_user_id, {"-O", "owner_rw"}, EXIT_TRUE},
    {"OwnerDoesNotOwnRunnerFile", set_user_id, {"-O", "runner_rwx"}, EXIT_FALSE},
    // -O after an access check: the IDs must be back as they started.
    {"OwnerAfterGrantedCheck", set_user_id, {"-r", "owner_rw", "-a", "-O", "owner_rw"},
     EXIT_TRUE},
    {"OwnerAfterRefusedCheck", set_user_id, {"-r", "runner_rwx", "-o", "-O", "owner_rw"},
     EXIT_TRUE},
    {"RunnerAfterCheck", set_user_id, {"-w", "owner_rw", "-a", "-O", "runner_rwx"},
     EXIT_FALSE},
    {"SeveralChecksInOneRun", set_user_id,
     {"-r", "owner_rw", "-a", "-w", "owner_rw", "-a", "-x", "owner_x", "-a", "!", "-r",
      "runner_rwx", "-a", "-O", "owner_rw"},
     EXIT_TRUE},
};

id_case const SET_GROUP_ID_COPY[] = {
    {"GroupFileReadable", set_group_id, {"-r", "group_rw"}, EXIT_TRUE},
    {"GroupFileWritable", set_group_id, {"-w", "group_rw"}, EXIT_TRUE},
    {"GroupFileNotExecutable", set_group_id, {"-x", "group_rw"}, EXIT_FALSE},
    {"GroupExecutableOnly", set_group_id, {"-x", "group_x"}, EXIT_TRUE},
    {"RunnerGroupFileNotReadable", set_group_id, {"-r", "runner_group_rwx"}, EXIT_FALSE},
    {"ProgramGroupOwnsGroupFile", set_group_id, {"-G", "group_rw"}, EXIT_TRUE},
    {"ProgramGroupDoesNotOwnRunnerGroupFile", set_group_id, {"-G", "runner_group_rwx"},
     EXIT_FALSE},
    // The user IDs are equal and stay the runner's.
    {"RunnerStillOwnsRunnerFile", set_group_id, {"-O", "runner_rwx"}, EXIT_TRUE},
    {"GroupAfterGrantedCheck", set_group_id, {"-r", "group_rw", "-a", "-G", "group_rw"},
     EXIT_TRUE},
    {"GroupAfterRefusedCheck", set_group_id,
     {"-r", "runner_group_rwx", "-o", "-G", "group_rw"}, EXIT_TRUE},
    {"SeveralChecksInOneRun", set_group_id,
     {"-w", "group_rw", "-a", "-x", "group_x", "-a", "-G", "group_rw", "-a", "!", "-G",
      "runner_group_rwx"},
     EXIT_TRUE},
};

auto const row_name = [](auto const& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(PlainCopy, EffectiveIdTest, testing::ValuesIn(PLAIN_COPY), row_name);
INSTANTIATE_TEST_SUITE_P(SetUserIdCopy, EffectiveIdTest, testing::ValuesIn(SET_USER_ID_COPY),
                         row_name);
INSTANTIATE_TEST_SUITE_P(SetGroupIdCopy, EffectiveIdTest,
                         testing::ValuesIn(SET_GROUP_ID_COPY), row_name);

} // namespace
