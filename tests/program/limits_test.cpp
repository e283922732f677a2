// Argument lists at the limits: long chains, deep nesting, a small stack and
// the largest lists that execve accepts.  None may end in a signal.

#include "eval/grammar.h"
#include "harness/program.h"
#include "support/exit_status.h"
#include "support/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <vector>

namespace {

using tokens_t = std::vector<std::string>;

std::string const EMPTY;
std::string const TOO_DEEP = diagnostic_line("prog", NESTED_TOO_DEEPLY);

std::size_t const USUAL_STACK_LIMIT = 8 * 1024 * 1024;

// Runs with the soft stack limit at `bytes` (or at the hard limit, if
// lower) and the hard limit left as it is, as "ulimit -S -s" sets them.
program_options soft_stack_limit(rlim_t bytes)
{
    return {
        .invocation_name = "prog",
        .in_child = [bytes] {
            rlimit limit;
            if (getrlimit(RLIMIT_STACK, &limit) != 0)
                return;
            limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? bytes
                                                             : std::min(bytes, limit.rlim_max);
            (void)setrlimit(RLIMIT_STACK, &limit);
        },
    };
}

// The usual 8 MiB, so that the outcome does not depend on the limit the
// tests were started with.
program_options const DEFAULT_STACK = soft_stack_limit(USUAL_STACK_LIMIT);

program_result run(tokens_t const& operands, program_options const& options = DEFAULT_STACK)
{
    return run_brimwell(operands, options);
}

// `terms` copies of `term` joined by `connective`, with `last` as the final
// term.
tokens_t chain(std::size_t terms, std::string const& connective,
               std::string const& term, std::string const& last)
{
    tokens_t tokens;
    for (std::size_t i = 1; i < terms; ++i) {
        tokens.push_back(term);
        tokens.push_back(connective);
    }
    tokens.push_back(last);
    return tokens;
}

tokens_t repeated(std::size_t count, tokens_t const& unit)
{
    tokens_t tokens;
    for (std::size_t i = 0; i < count; ++i)
        tokens.insert(tokens.end(), unit.begin(), unit.end());
    return tokens;
}

tokens_t joined(tokens_t tokens, tokens_t const& more)
{
    tokens.insert(tokens.end(), more.begin(), more.end());
    return tokens;
}

// A group's look-ahead stops at the first ")" within four tokens, so the
// innermost expression is long enough to keep every ")" out of reach.
tokens_t const TRUE_CORE = {"a", "-a", "b", "-a", "c"};
tokens_t const FALSE_CORE = {"a", "-a", EMPTY, "-a", "c"};

// `depth` groups around `core`.
tokens_t nested_groups(std::size_t depth, tokens_t const& core)
{
    return joined(joined(repeated(depth, {"("}), core), repeated(depth, {")"}));
}

// `pairs` alternations of "!" and "(" around `core`: 2 * pairs levels.
tokens_t nested_negations(std::size_t pairs, tokens_t const& core)
{
    return joined(joined(repeated(pairs, {"!", "("}), core), repeated(pairs, {")"}));
}

int status_of(bool value)
{
    return value ? EXIT_TRUE : EXIT_FALSE;
}

TEST(LongChains, AndChainOf150001TokensIsTrue)
{
    tokens_t const tokens = chain(75'001, "-a", "x", "x");
    ASSERT_EQ(tokens.size(), 150'001u);
    expect_exit(run(tokens), EXIT_TRUE);
}

TEST(LongChains, AndChainWithOneEmptyTermIsFalse)
{
    expect_exit(run(chain(75'001, "-a", "x", EMPTY)), EXIT_FALSE);
    tokens_t starting_empty = chain(75'001, "-a", "x", "x");
    starting_empty.front() = EMPTY;
    expect_exit(run(starting_empty), EXIT_FALSE);
}

TEST(LongChains, OrChainOfEmptiesIsTrueOnlyWithAWord)
{
    expect_exit(run(chain(75'001, "-o", EMPTY, EMPTY)), EXIT_FALSE);
    expect_exit(run(chain(75'001, "-o", EMPTY, "x")), EXIT_TRUE);
}

TEST(LongChains, AlternatingConnectivesKeepTheirPrecedence)
{
    // x -o "" -a "" -o "" -a "" ...: every conjunction is false but the
    // first disjunct is true.
    tokens_t tokens = {"x"};
    tokens_t const rest = repeated(37'500, {"-o", EMPTY, "-a", EMPTY});
    tokens.insert(tokens.end(), rest.begin(), rest.end());
    expect_exit(run(tokens), EXIT_TRUE);
    tokens.front() = EMPTY;
    expect_exit(run(tokens), EXIT_FALSE);
}

// Groups and negations one after another nest only one level each time:
// a level must be given back when the term ends.
TEST(LongChains, GroupsAndNegationsInSequenceDoNotAddUp)
{
    tokens_t const unit = {"(", "x", ")", "-a", "!", EMPTY, "-a"};
    tokens_t const tokens = joined(repeated(21'000, unit), {"x"});
    ASSERT_GT(tokens.size(), 147'000u);
    expect_exit(run(tokens), EXIT_TRUE);
}

// Every term is evaluated, so a fault at the very end of a chain whose value
// was settled by its first term still ends the run.
TEST(LongChains, FaultAtTheEndOfASettledChainEndsTheRun)
{
    tokens_t const false_and = joined(chain(75'000, "-a", "x", "x"), {"-a", "-q", "x"});
    tokens_t false_start = false_and;
    false_start.front() = EMPTY;
    expect_exit(run(false_start), EXIT_ERROR, "prog: -q: unary operator expected\n");

    tokens_t const true_or = joined(chain(75'000, "-o", "x", "x"), {"-o", "1", "-eq", "y"});
    expect_exit(run(true_or), EXIT_ERROR, "prog: after -eq: integer expression expected\n");
}

TEST(DeepNesting, ThousandNestedGroupsEvaluate)
{
    expect_exit(run(nested_groups(1000, TRUE_CORE)), EXIT_TRUE);
    expect_exit(run(nested_groups(1000, FALSE_CORE)), EXIT_FALSE);
}

TEST(DeepNesting, ThousandAlternatingNegationsAndGroupsEvaluate)
{
    expect_exit(run(nested_negations(1000, TRUE_CORE)), EXIT_TRUE);
    expect_exit(run(nested_negations(1000, FALSE_CORE)), EXIT_FALSE);
    expect_exit(run(nested_negations(999, TRUE_CORE)), EXIT_FALSE);
    expect_exit(run(nested_negations(999, FALSE_CORE)), EXIT_TRUE);
}

TEST(DeepNesting, OddRunsOfNegationsCountOneLevelEach)
{
    // Each "! ! ! (" negates once and nests two levels.
    std::size_t const units = 1000;
    tokens_t const tokens = joined(joined(repeated(units, {"!", "!", "!", "("}), TRUE_CORE),
                                   repeated(units, {")"}));
    expect_exit(run(tokens), EXIT_TRUE);
    expect_exit(run(joined({"!"}, tokens)), EXIT_FALSE);
}

struct nesting_case {
    char const* name;       // test name: letters and digits
    tokens_t operands;
    int status;
    std::string err;        // exact standard error; "" when silent
};

void PrintTo(nesting_case const& row, std::ostream* out)
{
    *out << row.name;
}

// MAX_NESTING_DEPTH levels are evaluated and one more is refused, whether
// the level past the bound is a group or a negation.  Each "! (" nests two
// levels.
nesting_case const NESTING_BOUND[] = {
    {"GroupsAtTheBound", nested_groups(MAX_NESTING_DEPTH, TRUE_CORE), EXIT_TRUE, ""},
    {"FalseGroupsAtTheBound", nested_groups(MAX_NESTING_DEPTH, FALSE_CORE), EXIT_FALSE, ""},
    {"NegatedGroupsAtTheBound", nested_negations(MAX_NESTING_DEPTH / 2, TRUE_CORE),
     status_of(MAX_NESTING_DEPTH / 2 % 2 == 0), ""},
    {"GroupPastTheBound", nested_groups(MAX_NESTING_DEPTH + 1, TRUE_CORE), EXIT_ERROR, TOO_DEEP},
    {"NegationPastTheBound",
     nested_groups(MAX_NESTING_DEPTH, {"!", "x", "-a", "y", "-a", "z"}), EXIT_ERROR, TOO_DEEP},
    {"NegatedGroupPastTheBound", nested_negations(MAX_NESTING_DEPTH / 2 + 1, TRUE_CORE),
     EXIT_ERROR, TOO_DEEP},
};

class NestingBoundTest : public testing::TestWithParam<nesting_case> {};

TEST_P(NestingBoundTest, StatusAndStderrAreExact)
{
    nesting_case const& row = GetParam();
    expect_exit(run(row.operands), row.status, row.err);
}

INSTANTIATE_TEST_SUITE_P(DeepNesting, NestingBoundTest, testing::ValuesIn(NESTING_BOUND),
    [](auto const& info) { return std::string(info.param.name); });

struct small_stack_case {
    char const* name;       // test name: letters and digits
    tokens_t operands;
    rlim_t kibibytes;       // the soft stack limit
    bool may_evaluate;      // whether every level may fit, so that 0 is right too
    // The environment, LC_ALL=C and PATH when empty.
    std::vector<std::string> environment = {};
};

void PrintTo(small_stack_case const& row, std::ostream* out)
{
    *out << row.name;
}

// A soft stack limit far below the usual one under a higher hard limit, as
// "ulimit -S -s" leaves them: the stack ends at the soft limit, so the
// nesting must be refused before it gets there, never crash.  256 KiB holds
// about 2,800 nested groups in an optimised build and fewer in an
// instrumented one.  With 512 KiB, whether every group fits depends on how
// the build lays out its frames: either answer is right, a crash never is.
// Alternating negations and groups take less stack a level, and
// MAX_NESTING_DEPTH pairs of them are twice the bound: they end with the
// diagnostic either way.  (Below 256 KiB the arguments alone, which may take
// 128 KiB whatever the limit, can leave too little stack for any program to
// start.)  The strings of the environment lie beyond those of the
// arguments, at the very end of the stack: a large one last takes its room
// too, and 3000 groups that a smaller one leaves room for must then be
// refused.
small_stack_case const SMALL_STACKS[] = {
    {"GroupsIn256KiB", nested_groups(MAX_NESTING_DEPTH, TRUE_CORE), 256, false},
    {"NegatedGroupsIn256KiB", nested_negations(MAX_NESTING_DEPTH, TRUE_CORE), 256, false},
    {"GroupsIn512KiB", nested_groups(MAX_NESTING_DEPTH, TRUE_CORE), 512, true},
    {"NegatedGroupsIn512KiB", nested_negations(MAX_NESTING_DEPTH, TRUE_CORE), 512, false},
    {"GroupsIn256KiBUnderALargeEnvironmentString", nested_groups(3000, TRUE_CORE), 256, false,
     {"LC_ALL=C", "PATH=/usr/bin:/bin", "LARGE=" + std::string(60'000 - 6, 'x')}},
};

class SmallStackTest : public testing::TestWithParam<small_stack_case> {};

TEST_P(SmallStackTest, NestingEndsWithADiagnosticNeverASignal)
{
    small_stack_case const& row = GetParam();
    rlim_t const bytes = row.kibibytes * 1024;
    rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= bytes)
        GTEST_SKIP() << "the hard stack limit is no higher than the soft limit to try";
    if (!stack_limit_can_be_lowered())
        GTEST_SKIP() << "the stack limit cannot be lowered here (an emulator ignores it)";
    program_options options = soft_stack_limit(bytes);
    options.environment = row.environment;
    // qemu-user gives a program at least 8 MiB of stack whatever the limit
    // says; told the limit's size, it maps no more, so that going past
    // the limit crashes as it would under a kernel.  It reads its own
    // variable first: the row's environment keeps its order after it.
    if (under_emulator()) {
        if (options.environment.empty())
            options.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
        options.environment.insert(options.environment.begin(),
                                   "QEMU_STACK_SIZE=" + std::to_string(bytes));
    }
    program_result const result = run(row.operands, options);
    if (row.may_evaluate && result.exited && result.status == EXIT_TRUE)
        expect_exit(result, EXIT_TRUE);
    else
        expect_exit(result, EXIT_ERROR, TOO_DEEP);
}

INSTANTIATE_TEST_SUITE_P(DeepNesting, SmallStackTest, testing::ValuesIn(SMALL_STACKS),
    [](auto const& info) { return std::string(info.param.name); });

TEST(DeepNesting, HundredThousandLevelsEndWithOneLine)
{
    std::size_t const depth = 100'000;
    expect_exit(run(nested_groups(depth, TRUE_CORE)), EXIT_ERROR, TOO_DEEP);
    expect_exit(run(nested_negations(depth / 2, TRUE_CORE)), EXIT_ERROR, TOO_DEEP);
    expect_exit(run(joined(repeated(depth, {"("}), {"x"})), EXIT_ERROR, TOO_DEEP);
    expect_exit(run(joined(repeated(depth / 2, {"!", "("}), {"x"})), EXIT_ERROR, TOO_DEEP);
}

// Without a stack limit (ulimit -s unlimited) the stack has no end to
// measure the room to: the depth bound alone ends the nesting, and every
// level below it is evaluated.
TEST(DeepNesting, WithoutAStackLimitTheDepthBoundAloneHolds)
{
    rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
    if (limit.rlim_max != RLIM_INFINITY)
        GTEST_SKIP() << "the hard stack limit is set, so the soft limit cannot be lifted";
    if (!stack_limit_can_be_lowered())
        GTEST_SKIP() << "the stack limit cannot be changed here (an emulator ignores it)";
    program_options const unlimited = soft_stack_limit(RLIM_INFINITY);
    expect_exit(run(nested_groups(MAX_NESTING_DEPTH, TRUE_CORE), unlimited), EXIT_TRUE);
    expect_exit(run(nested_groups(MAX_NESTING_DEPTH + 1, TRUE_CORE), unlimited), EXIT_ERROR,
                TOO_DEEP);
}

// The width of a pointer in the kernel that runs execve.  A 64-bit kernel
// charges 8 bytes for each string's pointer to a 32-bit process too, and so
// does the kernel under qemu-user, which runs the emulator, a program of the
// host, in the guest's place.  The kernel's own name for its processor comes
// first: qemu-user answers uname with the guest's.
std::size_t kernel_pointer_size()
{
    std::string machine;
    std::ifstream("/proc/sys/kernel/arch") >> machine;
    utsname system;
    if (machine.empty() && uname(&system) == 0)
        machine = system.machine;
    return machine.find("64") != std::string::npos ? 8 : sizeof(char*);
}

// What strings cost of the room execve has for arguments and environment,
// as the kernel counts it: each string's bytes, its NUL and its pointer.
std::size_t exec_cost(tokens_t const& strings)
{
    std::size_t cost = 0;
    for (auto const& text : strings)
        cost += text.size() + 1 + kernel_pointer_size();
    return cost;
}

// The room the kernel gives arguments and environment: a quarter of the
// stack limit that execve finds, never more than three quarters of its own
// 8 MiB stack cap and never less than 32 pages.  The children get the usual
// 8 MiB (run) where the limit can be set; under qemu-user they keep the
// limit this process has, since the emulator ignores the change.
std::size_t argument_room()
{
    constexpr std::size_t CAP = 6 << 20;
    constexpr std::size_t FLOOR = 128 << 10;
    rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) != 0)
        return FLOOR;
    rlim_t stack = limit.rlim_cur;
    if (stack_limit_can_be_lowered())
        stack = limit.rlim_max == RLIM_INFINITY ? USUAL_STACK_LIMIT
                                                : std::min<rlim_t>(USUAL_STACK_LIMIT, limit.rlim_max);
    if (stack == RLIM_INFINITY)
        return CAP;
    return std::clamp<std::size_t>(stack / 4, FLOOR, CAP);
}

// The environment of the runs below, kept short and known, since it shares
// the room with the arguments.
std::vector<std::string> const SEARCH_ENVIRONMENT = {"LC_ALL=C"};

program_result run_in_search(tokens_t const& operands)
{
    program_options options = DEFAULT_STACK;
    options.environment = SEARCH_ENVIRONMENT;
    return run(operands, options);
}

struct outcome {
    int status;
    std::string err;        // exact standard error; "" when silent
};

outcome evaluates_to(bool value)
{
    return {status_of(value), ""};
}

outcome const REFUSED_AS_TOO_DEEP = {EXIT_ERROR, TOO_DEEP};

// An argument list built from a count of repeated units, as long as execve
// accepts it.  The search ends at far more units than MAX_NESTING_DEPTH (the
// test makes sure), which the answers of the nesting rows rely on.
struct largest_case {
    char const* name;                       // test name: letters and digits
    tokens_t (*operands)(std::size_t count);
    outcome (*expected)(std::size_t count);
};

void PrintTo(largest_case const& row, std::ostream* out)
{
    *out << row.name;
}

tokens_t and_chain(std::size_t count)
{
    return joined(repeated(count, {"x", "-a"}), {"x"});
}

largest_case const LARGEST_LISTS[] = {
    {"AndChainOfWords", and_chain, [](std::size_t) { return evaluates_to(true); }},
    {"OrChainOfEmptyOperands",
     [](std::size_t count) { return joined(repeated(count, {EMPTY, "-o"}), {EMPTY}); },
     [](std::size_t) { return evaluates_to(false); }},
    {"RunOfNegations", [](std::size_t count) { return joined(repeated(count, {"!"}), {"x"}); },
     [](std::size_t count) { return evaluates_to(count % 2 == 0); }},
    {"RunOfNegationsAlone", [](std::size_t count) { return repeated(count, {"!"}); },
     [](std::size_t) { return outcome{EXIT_ERROR, "prog: argument expected\n"}; }},
    {"RunOfOpenParens", [](std::size_t count) { return joined(repeated(count, {"("}), {"x"}); },
     [](std::size_t) { return REFUSED_AS_TOO_DEEP; }},
    {"NestedGroups", [](std::size_t count) { return nested_groups(count, TRUE_CORE); },
     [](std::size_t) { return REFUSED_AS_TOO_DEEP; }},
    {"NegatedNestedGroups", [](std::size_t count) { return nested_negations(count, TRUE_CORE); },
     [](std::size_t) { return REFUSED_AS_TOO_DEEP; }},
    // The deepest nesting allowed, with the rest of the room filled: the
    // arguments then take their largest share of the stack.  An
    // instrumented build spends ten times the stack a level and runs out of
    // room first; it must then refuse the nesting, never crash.
    {"DeepestNestingAroundTheLongestChain",
     [](std::size_t count) { return nested_groups(MAX_NESTING_DEPTH, and_chain(count)); },
     [](std::size_t) { return BRIMWELL_INSTRUMENTED ? REFUSED_AS_TOO_DEEP : evaluates_to(true); }},
};

class LargestArgumentListTest : public testing::TestWithParam<largest_case> {};

// The count is estimated from the room the kernel gives and what it charges
// for each string (the program's path, its name, an emulator's arguments
// where the build under test has one, the environment and the operands);
// the search then closes in on the largest count that execve accepts,
// between a count a little above the estimate, which it must refuse, and one
// a little below, which it must accept.  The largest list and the one a unit
// shorter are both answered.
TEST_P(LargestArgumentListTest, EndsWithAStatusNeverASignal)
{
    largest_case const& row = GetParam();
    exec_call const call = exec_call_for(brimwell_path(), {"prog"});
    std::size_t const fixed =
        exec_cost({call.file}) + exec_cost(call.arguments) + exec_cost(SEARCH_ENVIRONMENT);
    // The operands cost a fixed part and a part for each unit.
    std::size_t const one = exec_cost(row.operands(1));
    std::size_t const unit = exec_cost(row.operands(2)) - one;
    std::size_t const room = argument_room();
    ASSERT_GT(room, fixed + one);
    std::size_t const estimate = (room - fixed - (one - unit)) / unit;

    std::size_t refused = estimate + estimate / 64 + 1;
    ASSERT_EQ(run_in_search(row.operands(refused)).exec_error, E2BIG) << refused << " units";
    std::size_t accepted = estimate - estimate / 64;
    program_result largest = run_in_search(row.operands(accepted));
    ASSERT_EQ(largest.exec_error, 0) << accepted << " units";
    while (refused - accepted > 1) {
        std::size_t const middle = accepted + (refused - accepted) / 2;
        program_result result = run_in_search(row.operands(middle));
        if (result.exec_error == E2BIG) {
            refused = middle;
            continue;
        }
        accepted = middle;
        largest = std::move(result);
    }
    RecordProperty("units", std::to_string(accepted));
    ASSERT_GT(accepted, std::size_t{MAX_NESTING_DEPTH});

    outcome const expected = row.expected(accepted);
    expect_exit(largest, expected.status, expected.err);
    outcome const shorter = row.expected(accepted - 1);
    expect_exit(run_in_search(row.operands(accepted - 1)), shorter.status, shorter.err);
}

INSTANTIATE_TEST_SUITE_P(LargestArgumentLists, LargestArgumentListTest,
                         testing::ValuesIn(LARGEST_LISTS),
    [](auto const& info) { return std::string(info.param.name); });

// One operand may be as long as the kernel allows a single string.
TEST(LargestArgumentLists, LongestSingleOperandHasItsLength)
{
    std::string const longest(128 * 1024 - 1, 'x');
    std::string const length = std::to_string(longest.size());
    expect_exit(run({"-l", longest, "-eq", length}), EXIT_TRUE);
    expect_exit(run({longest, "=", longest}), EXIT_TRUE);
    expect_exit(run({longest, "=", "-l", longest}), EXIT_TRUE);
}

} // namespace
