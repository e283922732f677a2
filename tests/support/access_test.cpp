// access_as_effective in-process, against IDs that this program makes up.
// It defines getuid, geteuid, getgid, getegid, setreuid, setregid and
// access itself, and the linker takes these in place of the C library's,
// so that any exchange of IDs can be made to fail without root.  The fake
// access grants only to the IDs that the exchange should put in force.
//
// The IDs are read once a process, so each row runs in a child (a death
// test).  The child changes the fake IDs in memory shared with this
// process, which then sees what the child left behind.

#include "support/access.h"

#include "support/diagnostic.h"
#include "support/exit_status.h"
#include "support/report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct credentials {
    uid_t real_uid;
    uid_t effective_uid;
    gid_t real_gid;
    gid_t effective_gid;

    bool operator==(credentials const&) const = default;
};

void PrintTo(credentials const& ids, std::ostream* out)
{
    *out << "user " << ids.real_uid << "/" << ids.effective_uid << ", group " << ids.real_gid
         << "/" << ids.effective_gid;
}

// The IDs of the process as the fakes keep them, and how they fail.
struct fake_system {
    credentials ids;
    unsigned failing_calls;    // bit N-1 set: the Nth setreuid or setregid fails
    int id_calls;              // setreuid and setregid calls so far
    int access_calls;
};

// Memory that a forked child writes and this process reads.
fake_system* map_shared()
{
    void* const memory = mmap(nullptr, sizeof(fake_system), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        std::abort();
    return static_cast<fake_system*>(memory);
}

fake_system* const fake = map_shared();

constexpr uid_t CALLER = 1000;          // the real user and group
constexpr uid_t FILE_OWNER = 200;       // the effective user
constexpr gid_t FILE_GROUP = 300;       // the effective group

// setreuid or setregid: fails if failing_calls says so, as the call that
// it is, or sets the pair.
template <class Id>
int exchange(Id& real, Id& effective, Id new_real, Id new_effective)
{
    ++fake->id_calls;
    if ((fake->failing_calls & (1u << (fake->id_calls - 1))) != 0) {
        errno = EPERM;
        return -1;
    }
    real = new_real;
    effective = new_effective;
    return 0;
}

} // namespace

// A definition must promise what the C library's declaration promises:
// glibc's say that these calls throw nothing, musl's say nothing.
// AS_DECLARED(CALL) makes the same promise as the declaration that CALL,
// never evaluated, would call: the one in the header, as the name being
// defined is not declared again until its declarator ends.
#define AS_DECLARED(call) noexcept(noexcept(call))

extern "C" uid_t getuid() AS_DECLARED(::getuid()) { return fake->ids.real_uid; }
extern "C" uid_t geteuid() AS_DECLARED(::geteuid()) { return fake->ids.effective_uid; }
extern "C" gid_t getgid() AS_DECLARED(::getgid()) { return fake->ids.real_gid; }
extern "C" gid_t getegid() AS_DECLARED(::getegid()) { return fake->ids.effective_gid; }

extern "C" int setreuid(uid_t real, uid_t effective) AS_DECLARED(::setreuid(0, 0))
{
    return exchange(fake->ids.real_uid, fake->ids.effective_uid, real, effective);
}

extern "C" int setregid(gid_t real, gid_t effective) AS_DECLARED(::setregid(0, 0))
{
    return exchange(fake->ids.real_gid, fake->ids.effective_gid, real, effective);
}

// access(2) checks the real IDs: the file is readable by its owner and its
// group only.
extern "C" int access(char const*, int) AS_DECLARED(::access("", 0))
{
    ++fake->access_calls;
    if (fake->ids.real_uid == FILE_OWNER || fake->ids.real_gid == FILE_GROUP)
        return 0;
    errno = EACCES;
    return -1;
}

namespace {

constexpr credentials BOTH_DIFFER = {CALLER, FILE_OWNER, CALLER, FILE_GROUP};
constexpr credentials USERS_DIFFER = {CALLER, FILE_OWNER, CALLER, CALLER};
constexpr credentials GROUPS_DIFFER = {CALLER, CALLER, CALLER, FILE_GROUP};
constexpr credentials ALL_EQUAL = {CALLER, CALLER, CALLER, CALLER};
// BOTH_DIFFER with both pairs still exchanged, with the users only and with
// the groups only.
constexpr credentials BOTH_EXCHANGED = {FILE_OWNER, CALLER, FILE_GROUP, CALLER};
constexpr credentials USERS_EXCHANGED = {FILE_OWNER, CALLER, CALLER, FILE_GROUP};
constexpr credentials GROUPS_EXCHANGED = {CALLER, FILE_OWNER, FILE_GROUP, CALLER};

// The Nth exchange call, for failing_calls.
constexpr unsigned call(int n)
{
    return 1u << (n - 1);
}

constexpr char EXCHANGE_FAILED[] =
    "prog: cannot exchange the real and effective IDs: Operation not permitted\n";
constexpr char RESTORE_FAILED[] =
    "prog: cannot restore the real and effective IDs: Operation not permitted\n";

struct exchange_case {
    char const* name;          // test name: letters and digits
    credentials start;
    unsigned failing_calls;
    int status;                // 0 granted, 1 refused, 2 the run ended
    char const* err;           // exact standard error
    credentials end;           // the IDs the process is left with
    int id_calls;
    int access_calls;
};

void PrintTo(exchange_case const& row, std::ostream* out)
{
    *out << row.name;
}

exchange_case const EXCHANGES[] = {
    // The calls in order: 1 user exchange, 2 group exchange, 3 user
    // restore, 4 group restore; when only one pair differs, 1 and 2 are
    // its exchange and restore.
    {"BothPairsExchangedAndRestored", BOTH_DIFFER, 0, EXIT_TRUE, "", BOTH_DIFFER, 4, 1},
    {"UserExchangeFails", BOTH_DIFFER, call(1), EXIT_ERROR, EXCHANGE_FAILED, BOTH_DIFFER, 1,
     0},
    // The user exchange, made, is undone.
    {"GroupExchangeFails", BOTH_DIFFER, call(2), EXIT_ERROR, EXCHANGE_FAILED, BOTH_DIFFER, 3,
     0},
    {"UndoOfUserExchangeFails", BOTH_DIFFER, call(2) | call(3), EXIT_ERROR, RESTORE_FAILED,
     USERS_EXCHANGED, 3, 0},
    {"UserRestoreFails", BOTH_DIFFER, call(3), EXIT_ERROR, RESTORE_FAILED, BOTH_EXCHANGED, 3,
     1},
    {"GroupRestoreFails", BOTH_DIFFER, call(4), EXIT_ERROR, RESTORE_FAILED, GROUPS_EXCHANGED,
     4, 1},
    {"OnlyUsersDiffer", USERS_DIFFER, 0, EXIT_TRUE, "", USERS_DIFFER, 2, 1},
    {"OnlyUsersDifferExchangeFails", USERS_DIFFER, call(1), EXIT_ERROR, EXCHANGE_FAILED,
     USERS_DIFFER, 1, 0},
    {"OnlyUsersDifferRestoreFails", USERS_DIFFER, call(2), EXIT_ERROR, RESTORE_FAILED,
     {FILE_OWNER, CALLER, CALLER, CALLER}, 2, 1},
    {"OnlyGroupsDiffer", GROUPS_DIFFER, 0, EXIT_TRUE, "", GROUPS_DIFFER, 2, 1},
    {"OnlyGroupsDifferExchangeFails", GROUPS_DIFFER, call(1), EXIT_ERROR, EXCHANGE_FAILED,
     GROUPS_DIFFER, 1, 0},
    {"OnlyGroupsDifferRestoreFails", GROUPS_DIFFER, call(2), EXIT_ERROR, RESTORE_FAILED,
     {CALLER, CALLER, FILE_GROUP, CALLER}, 2, 1},
    // Equal IDs cost no exchange: the caller's own rights answer.
    {"EqualIdsMakeNoCall", ALL_EQUAL, ~0u, EXIT_FALSE, "", ALL_EQUAL, 0, 1},
};

class IdExchangeDeathTest : public testing::TestWithParam<exchange_case> {
protected:
    void SetUp() override
    {
        invocation_name = "prog";
        failure_status = EXIT_ERROR;
        exchange_case const& row = GetParam();
        *fake = {row.start, row.failing_calls, 0, 0};
    }
};

TEST_P(IdExchangeDeathTest, AnswersOrEndsTheRunWithTheIdsPutBack)
{
    exchange_case const& row = GetParam();
    EXPECT_EXIT(std::exit(access_as_effective("file", R_OK) == 0 ? EXIT_TRUE : EXIT_FALSE),
                testing::ExitedWithCode(row.status), testing::Eq(row.err));
    EXPECT_EQ(fake->ids, row.end);
    EXPECT_EQ(fake->id_calls, row.id_calls);
    EXPECT_EQ(fake->access_calls, row.access_calls);
}

INSTANTIATE_TEST_SUITE_P(Table, IdExchangeDeathTest, testing::ValuesIn(EXCHANGES),
                         [](auto const& info) { return std::string(info.param.name); });

// Later checks in the same run ask for the IDs no more and exchange them
// each time.
TEST(IdExchangeRepeatDeathTest, IdsAreReadOnceAndExchangedForEveryCheck)
{
    *fake = {BOTH_DIFFER, 0, 0, 0};
    EXPECT_EXIT(
        {
            int const first = access_as_effective("file", R_OK);
            fake->ids.effective_uid = CALLER;    // not read again
            int const second = access_as_effective("file", W_OK);
            std::exit(first == 0 && second == 0 ? EXIT_TRUE : EXIT_FALSE);
        },
        testing::ExitedWithCode(EXIT_TRUE), testing::Eq(""));
    EXPECT_EQ(fake->id_calls, 8);
    EXPECT_EQ(fake->access_calls, 2);
}

} // namespace
