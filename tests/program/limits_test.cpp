// Argument lists at the limits: long chains, deep nesting and the largest
// lists that execve accepts.  None may end in a signal.

#include "eval/grammar.h"
#include "program.h"
#include "support/diagnostic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using tokens_t = std::vector<std::string>;

std::string const EMPTY;
std::string const TOO_DEEP = "prog: expression is nested too deeply\n";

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

TEST(DeepNesting, NestingUpToTheBoundEvaluates)
{
    expect_exit(run(nested_groups(MAX_NESTING_DEPTH, TRUE_CORE)), EXIT_TRUE);
    expect_exit(run(nested_groups(MAX_NESTING_DEPTH, FALSE_CORE)), EXIT_FALSE);
    std::size_t const pairs = MAX_NESTING_DEPTH / 2;
    expect_exit(run(nested_negations(pairs, TRUE_CORE)), status_of(pairs % 2 == 0));
}

TEST(DeepNesting, NestingBeyondTheBoundIsAnError)
{
    expect_exit(run(nested_groups(MAX_NESTING_DEPTH + 1, TRUE_CORE)), EXIT_ERROR, TOO_DEEP);
    // The level past the bound is a negation here.
    tokens_t const negation_past = nested_groups(MAX_NESTING_DEPTH,
                                                 {"!", "x", "-a", "y", "-a", "z"});
    expect_exit(run(negation_past), EXIT_ERROR, TOO_DEEP);
    std::size_t const pairs = MAX_NESTING_DEPTH / 2 + 1;
    expect_exit(run(nested_negations(pairs, TRUE_CORE)), EXIT_ERROR, TOO_DEEP);
}

// A soft stack limit far below the usual one under a higher hard limit, as
// "ulimit -S -s 256" leaves them: the stack ends at the soft limit, so the
// nesting must be refused before it gets there, never crash.  256 KiB holds
// about 2,800 nested groups in an optimised build and fewer in an
// instrumented one.  (Alternating negations and groups take less stack a
// level: 4096 of those levels fit in 256 KiB on some runs, not on others.)
TEST(DeepNesting, SmallSoftStackLimitEndsNestingWithADiagnostic)
{
    rlim_t const small = 256 * 1024;
    rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= small)
        GTEST_SKIP() << "the hard stack limit is no higher than the soft limit to try";
    if (!stack_limit_can_be_lowered())
        GTEST_SKIP() << "the stack limit cannot be lowered here (an emulator ignores it)";
    expect_exit(run(nested_groups(MAX_NESTING_DEPTH, TRUE_CORE), soft_stack_limit(small)),
                EXIT_ERROR, TOO_DEEP);
}

TEST(DeepNesting, HundredThousandLevelsEndWithOneLine)
{
    std::size_t const depth = 100'000;
    expect_exit(run(nested_groups(depth, TRUE_CORE)), EXIT_ERROR, TOO_DEEP);
    expect_exit(run(nested_negations(depth / 2, TRUE_CORE)), EXIT_ERROR, TOO_DEEP);
    expect_exit(run(joined(repeated(depth, {"("}), {"x"})), EXIT_ERROR, TOO_DEEP);
    expect_exit(run(joined(repeated(depth / 2, {"!", "("}), {"x"})), EXIT_ERROR, TOO_DEEP);
}

// The harness's child ends with status 127 when execve refuses the list;
// the program itself never uses that status.
bool is_refused(program_result const& result)
{
    return result.exited && result.status == 127 && result.err.empty();
}

struct largest_run {
    std::size_t count = 0;
    program_result result;
};

// What `unit` costs of the argument space: each token's bytes, its NUL
// and its pointer.
std::size_t argument_bytes(tokens_t const& unit)
{
    std::size_t bytes = 0;
    for (auto const& token : unit)
        bytes += token.size() + 1 + sizeof(char*);
    return bytes;
}

// Roughly how many copies of `unit` fit the argument space, which Linux sets
// to a quarter of the stack limit, besides `reserved` bytes.
std::size_t estimated_units(tokens_t const& unit, std::size_t reserved = 0)
{
    return (USUAL_STACK_LIMIT / 4 - reserved) / argument_bytes(unit);
}

// The largest count for which execve accepts `build(count)`, and what the
// program did with it.  Steps away from `guess` in doubling strides until
// one count is accepted and a larger one refused, then halves the gap.
template <class Build>
largest_run largest_accepted(Build build, std::size_t guess)
{
    largest_run accepted;
    std::size_t refused = 0;
    program_result result = run(build(guess));
    bool const guess_fits = !is_refused(result);
    if (guess_fits)
        accepted = {guess, result};
    else
        refused = guess;
    for (std::size_t stride = 1; accepted.count == 0 || refused == 0; stride *= 2) {
        if (stride >= guess) {
            ADD_FAILURE() << "no limit found near " << guess;
            return accepted;
        }
        std::size_t const probe = guess_fits ? guess + stride : guess - stride;
        result = run(build(probe));
        if (is_refused(result))
            refused = probe;
        else
            accepted = {probe, result};
    }
    while (refused - accepted.count > 1) {
        std::size_t const middle = accepted.count + (refused - accepted.count) / 2;
        result = run(build(middle));
        if (is_refused(result))
            refused = middle;
        else
            accepted = {middle, result};
    }
    testing::Test::RecordProperty("largest_accepted", std::to_string(accepted.count));
    return accepted;
}

TEST(LargestArgumentLists, LongestRunOfBangsEvaluates)
{
    auto const bangs = [](std::size_t count) { return joined(repeated(count, {"!"}), {"x"}); };
    largest_run const largest = largest_accepted(bangs, estimated_units({"!"}));
    ASSERT_GT(largest.count, 100'000u);
    expect_exit(largest.result, status_of(largest.count % 2 == 0));
    expect_exit(run(bangs(largest.count - 1)), status_of(largest.count % 2 == 1));
    // The run alone, with nothing to negate.
    expect_exit(run(repeated(largest.count, {"!"})), EXIT_ERROR, "prog: argument expected\n");
}

TEST(LargestArgumentLists, LongestRunOfOpenParensIsTooDeep)
{
    auto const parens = [](std::size_t count) { return joined(repeated(count, {"("}), {"x"}); };
    largest_run const largest = largest_accepted(parens, estimated_units({"("}));
    ASSERT_GT(largest.count, 100'000u);
    expect_exit(largest.result, EXIT_ERROR, TOO_DEEP);
}

TEST(LargestArgumentLists, LongestChainEvaluates)
{
    auto const and_chain = [](std::size_t terms) { return chain(terms, "-a", "x", "x"); };
    largest_run const largest = largest_accepted(and_chain, estimated_units({"x", "-a"}));
    ASSERT_GT(largest.count, 75'000u);
    expect_exit(largest.result, EXIT_TRUE);
}

// The deepest nesting allowed, with the rest of the argument space filled:
// the arguments then take their largest share of the stack.  An instrumented
// build spends ten times the stack a level and runs out of room first; it
// must then refuse the nesting, never crash.
TEST(LargestArgumentLists, DeepestNestingInAFullArgumentList)
{
    auto const padded = [](std::size_t terms) {
        return nested_groups(MAX_NESTING_DEPTH, chain(terms, "-a", "x", "x"));
    };
    std::size_t const nesting = MAX_NESTING_DEPTH * argument_bytes({"(", ")"});
    largest_run const largest = largest_accepted(padded, estimated_units({"x", "-a"}, nesting));
    ASSERT_GT(largest.count, 75'000u);
    if (BRIMWELL_INSTRUMENTED)
        expect_exit(largest.result, EXIT_ERROR, TOO_DEEP);
    else
        expect_exit(largest.result, EXIT_TRUE);
}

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
