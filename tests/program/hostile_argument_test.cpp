// Hostile argument vectors: the largest one the system accepts, huge and
// binary tokens, odd invocation names.  Whatever comes in, the program must
// end with 0, 1 or 2, never by a signal, and write nothing to standard
// output.

#include "eval/grammar.h"
#include "program.h"
#include "support/diagnostic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {

std::string const PROG = "prog";

// `message` as the program prints it, after the name "prog"; "" stays "".
std::string diagnostic(std::string const& message)
{
    return diagnostic_line(PROG, message);
}

struct outcome {
    int status;
    char const* err;    // after "prog: "; "" when silent
};

// A huge argument list: `open` repeated n times, then `middle`, then
// `close` repeated n times.
struct shape {
    char const* name;
    std::vector<std::string> open;
    std::vector<std::string> middle;
    std::vector<std::string> close;
    outcome (*expected)(std::size_t n);
};

void PrintTo(shape const& row, std::ostream* out)
{
    *out << row.name;
}

constexpr char const NESTED_TOO_DEEPLY[] = "expression is nested too deeply\n";

// The group's content must not show a ")" within the look-ahead of the
// groups around it, or they would be sized too short.
std::vector<std::string> const GROUP_CONTENT = {"a", "-a", "b", "-a", "c"};

shape const SHAPES[] = {
    {"AndChainOfWords", {"x", "-a"}, {"x"}, {},
     [](std::size_t) { return outcome{EXIT_TRUE, ""}; }},
    {"OrChainOfEmptyOperands", {"", "-o"}, {""}, {},
     [](std::size_t) { return outcome{EXIT_FALSE, ""}; }},
    {"RunOfNegations", {"!"}, {"x"}, {},
     [](std::size_t n) { return outcome{n % 2 == 1 ? EXIT_FALSE : EXIT_TRUE, ""}; }},
    {"RunOfNegationsAlone", {"!"}, {}, {},
     [](std::size_t) { return outcome{EXIT_ERROR, "argument expected\n"}; }},
    {"NestedGroups", {"("}, GROUP_CONTENT, {")"},
     [](std::size_t n) {
         if (n > MAX_NESTING_DEPTH)
             return outcome{EXIT_ERROR, NESTED_TOO_DEEPLY};
         return outcome{EXIT_TRUE, ""};
     }},
    {"NegatedNestedGroups", {"!", "("}, GROUP_CONTENT, {")"},
     [](std::size_t n) {
         if (2 * n > MAX_NESTING_DEPTH)
             return outcome{EXIT_ERROR, NESTED_TOO_DEEPLY};
         return outcome{n % 2 == 1 ? EXIT_FALSE : EXIT_TRUE, ""};
     }},
};

std::vector<std::string> const ENVIRONMENT = {"LC_ALL=C"};

std::vector<std::string> operands_of(shape const& row, std::size_t n)
{
    std::vector<std::string> operands;
    operands.reserve(n * (row.open.size() + row.close.size()) + row.middle.size());
    for (std::size_t i = 0; i < n; ++i)
        operands.insert(operands.end(), row.open.begin(), row.open.end());
    operands.insert(operands.end(), row.middle.begin(), row.middle.end());
    for (std::size_t i = 0; i < n; ++i)
        operands.insert(operands.end(), row.close.begin(), row.close.end());
    return operands;
}

program_result run_shape(shape const& row, std::size_t n)
{
    return run_brimwell(operands_of(row, n),
                        {.invocation_name = PROG, .environment = ENVIRONMENT});
}

// The width of a pointer in the kernel that runs execve.  A 64-bit kernel
// charges 8 bytes for each string's pointer to a 32-bit process too.  The
// kernel's own name for its processor comes first: qemu-user answers uname
// with the guest's.
std::size_t kernel_pointer_size()
{
    std::string machine;
    std::ifstream("/proc/sys/kernel/arch") >> machine;
    utsname system;
    if (machine.empty() && uname(&system) == 0)
        machine = system.machine;
    return machine.find("64") != std::string::npos ? 8 : sizeof(char*);
}

// What a string costs of the room execve has for arguments and environment:
// its bytes, its NUL and its pointer.
std::size_t exec_cost(std::vector<std::string> const& strings)
{
    std::size_t cost = 0;
    for (auto const& text : strings)
        cost += text.size() + 1 + kernel_pointer_size();
    return cost;
}

// Linux never grants more than three quarters of its 8 MiB stack cap,
// whatever sysconf derives from a larger stack limit.
constexpr std::size_t KERNEL_ARGUMENT_CAP = 6 << 20;

class LargestArgumentListTest : public testing::TestWithParam<shape> {};

// The repetition count comes from sysconf(_SC_ARG_MAX) less the environment,
// the names and a pointer for every string; the search then closes in on the
// largest count that execve accepts, from a count it refuses.
TEST_P(LargestArgumentListTest, EndsWithAStatusNeverASignal)
{
    shape const& row = GetParam();
    long const reported = sysconf(_SC_ARG_MAX);
    ASSERT_GT(reported, 0);
    std::size_t const room = std::min(static_cast<std::size_t>(reported), KERNEL_ARGUMENT_CAP);
    // The file executed, the program's name, and an emulator's arguments
    // (the program's path among them) where the build under test has one.
    exec_call const call = exec_call_for(brimwell_path(), {PROG});
    std::size_t const fixed = exec_cost({call.file}) + exec_cost(call.arguments)
                            + exec_cost(ENVIRONMENT)
                            + exec_cost(row.middle);
    ASSERT_GT(room, fixed);
    std::size_t const estimate = (room - fixed) / (exec_cost(row.open) + exec_cost(row.close));

    std::size_t refused = estimate + estimate / 64 + 1;
    ASSERT_EQ(run_shape(row, refused).exec_error, E2BIG) << refused << " repetitions";
    std::size_t accepted = estimate - estimate / 64;
    program_result largest = run_shape(row, accepted);
    ASSERT_EQ(largest.exec_error, 0) << accepted << " repetitions";
    while (refused - accepted > 1) {
        std::size_t const middle = accepted + (refused - accepted) / 2;
        program_result result = run_shape(row, middle);
        if (result.exec_error == E2BIG) {
            refused = middle;
            continue;
        }
        accepted = middle;
        largest = std::move(result);
    }
    RecordProperty("repetitions", std::to_string(accepted));
    RecordProperty("operands", std::to_string(operands_of(row, accepted).size()));

    outcome const expected = row.expected(accepted);
    expect_exit(largest, expected.status, diagnostic(expected.err));
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargestArgumentListTest, testing::ValuesIn(SHAPES),
    [](auto const& info) { return std::string(info.param.name); });

// Nesting right at the bound is evaluated; one level more is refused.
TEST(NestingBoundTest, DeepestNestingIsEvaluatedAndOneMoreIsRefused)
{
    shape const& groups = SHAPES[4];
    shape const& negated = SHAPES[5];
    ASSERT_STREQ(groups.name, "NestedGroups");
    ASSERT_STREQ(negated.name, "NegatedNestedGroups");
    std::size_t const depth = MAX_NESTING_DEPTH;

    expect_exit(run_shape(groups, depth), EXIT_TRUE, "");
    expect_exit(run_shape(groups, depth + 1), EXIT_ERROR, diagnostic(NESTED_TOO_DEEPLY));
    // Each level is a negation and a group: two levels of nesting.
    expect_exit(run_shape(negated, depth / 2), EXIT_TRUE, "");
    expect_exit(run_shape(negated, depth / 2 + 1), EXIT_ERROR, diagnostic(NESTED_TOO_DEEPLY));
}

// A stack limit far below the default (ulimit -s) leaves less room than
// MAX_NESTING_DEPTH levels take; nesting then ends with the same diagnostic
// instead of a crash.  (Below 256 KiB the arguments alone, which may take
// 128 KiB whatever the limit, can leave too little stack for any program to
// start.)  With 512 KiB, whether every level fits depends on how the build
// lays out its frames: either answer is right, a crash never is.
TEST(NestingBoundTest, SmallStackEndsNestingWithADiagnostic)
{
    if (!stack_limit_can_be_lowered())
        GTEST_SKIP() << "the stack limit cannot be lowered here (an emulator ignores it)";
    auto const limit_stack_to = [](rlim_t kibibytes) {
        return [kibibytes] {
            rlimit const limit = {kibibytes * 1024, kibibytes * 1024};
            setrlimit(RLIMIT_STACK, &limit);
        };
    };
    for (shape const& row : {SHAPES[4], SHAPES[5]}) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> const operands = operands_of(row, MAX_NESTING_DEPTH);
        expect_exit(run_brimwell(operands, {.invocation_name = PROG,
                                            .in_child = limit_stack_to(256)}),
                    EXIT_ERROR, diagnostic(NESTED_TOO_DEEPLY));

        program_result const roomier = run_brimwell(
            operands, {.invocation_name = PROG, .in_child = limit_stack_to(512)});
        ASSERT_TRUE(roomier.exited) << "signal " << roomier.signal;
        if (roomier.status == EXIT_TRUE)
            EXPECT_EQ(roomier.err, "");
        else
            expect_exit(roomier, EXIT_ERROR, diagnostic(NESTED_TOO_DEEPLY));
    }
}

struct token_case {
    char const* name;
    std::vector<std::string> operands;
    int status;
    std::string err;    // after "prog: "; "" when silent
};

void PrintTo(token_case const& row, std::ostream* out)
{
    *out << row.name;
}

class HostileTokenTest : public testing::TestWithParam<token_case> {};

TEST_P(HostileTokenTest, StatusAndStderrAreExact)
{
    token_case const& row = GetParam();
    expect_exit(run_brimwell(row.operands, {.invocation_name = PROG}), row.status,
                diagnostic(row.err));
}

constexpr std::size_t BIG_SIZE = 100 * 1024;
std::string const BIG(BIG_SIZE, 'x');
std::string const BIG_OTHER = BIG.substr(0, BIG_SIZE - 1) + "y";
std::string const BIG_FORTY_TWO = std::string(BIG_SIZE - 2, '0') + "42";

token_case const BIG_TOKENS[] = {
    {"AloneIsTrue", {BIG}, EXIT_TRUE, ""},
    {"EqualsItself", {BIG, "=", BIG}, EXIT_TRUE, ""},
    {"DiffersInTheLastByte", {BIG, "=", BIG_OTHER}, EXIT_FALSE, ""},
    {"IsNotEmpty", {"-n", BIG}, EXIT_TRUE, ""},
    {"HasItsLength", {"-l", BIG, "-eq", std::to_string(BIG_SIZE)}, EXIT_TRUE, ""},
    {"LeadingZerosAreAnInteger", {BIG_FORTY_TWO, "-eq", "42"}, EXIT_TRUE, ""},
    {"LettersAreNoInteger", {"1", "-lt", BIG}, EXIT_ERROR,
     "after -lt: integer expression expected\n"},
    {"DescriptorWithLeadingZeros", {"-t", BIG_FORTY_TWO}, EXIT_FALSE, ""},
    {"PathTooLongDoesNotExist", {"-e", BIG}, EXIT_FALSE, ""},
    {"PathTooLongIsNoSameFile", {BIG, "-ef", BIG}, EXIT_FALSE, ""},
    {"PathTooLongIsOlderThanRoot", {BIG, "-ot", "/"}, EXIT_TRUE, ""},
    {"InAChain", {BIG, "-a", BIG_OTHER, "-o", ""}, EXIT_TRUE, ""},
    {"TwoWordsNeedAnOperator", {BIG, BIG}, EXIT_ERROR, "argument expected\n"},
    {"EchoedAsTheMiddleOfThree", {"x", BIG, "y"}, EXIT_ERROR,
     BIG + ": binary operator expected\n"},
    {"EchoedWhereAGroupShouldClose", {"(", "a", "-a", "b", BIG}, EXIT_ERROR,
     "')' expected, found " + BIG + "\n"},
};

INSTANTIATE_TEST_SUITE_P(HundredKibibytes, HostileTokenTest, testing::ValuesIn(BIG_TOKENS),
    [](auto const& info) { return std::string(info.param.name); });

std::string every_byte()
{
    std::string bytes;
    for (int byte = 1; byte <= 0xFF; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

std::string const ALL_BYTES = every_byte();

token_case const BINARY_TOKENS[] = {
    {"AloneIsTrue", {ALL_BYTES}, EXIT_TRUE, ""},
    {"EqualsItself", {ALL_BYTES, "=", ALL_BYTES}, EXIT_TRUE, ""},
    {"DiffersFromItsTail", {ALL_BYTES, "!=", ALL_BYTES.substr(1)}, EXIT_TRUE, ""},
    {"IsNotEmpty", {"-z", ALL_BYTES}, EXIT_FALSE, ""},
    {"HasItsLength", {"-l", ALL_BYTES, "-eq", "255"}, EXIT_TRUE, ""},
    {"IsNoFile", {"-e", ALL_BYTES}, EXIT_FALSE, ""},
    {"IsNoInteger", {ALL_BYTES, "-ge", "0"}, EXIT_ERROR,
     "before -ge: integer expression expected\n"},
    {"EchoedAsTheMiddleOfThree", {"x", ALL_BYTES, "y"}, EXIT_ERROR,
     ALL_BYTES + ": binary operator expected\n"},
    {"EchoedWhereAGroupShouldClose", {"(", "a", "-a", "b", ALL_BYTES}, EXIT_ERROR,
     "')' expected, found " + ALL_BYTES + "\n"},
};

INSTANTIATE_TEST_SUITE_P(EveryByte, HostileTokenTest, testing::ValuesIn(BINARY_TOKENS),
    [](auto const& info) { return std::string(info.param.name); });

// Every byte, "%" and newline included, reaches standard error as it is:
// nothing is escaped and nothing is read as a format.
TEST(EveryByteTest, EachByteIsEchoedUnchanged)
{
    for (int byte = 1; byte <= 0xFF; ++byte) {
        std::string const token = std::string("-") + static_cast<char>(byte)
                                + static_cast<char>(byte);
        SCOPED_TRACE("byte " + std::to_string(byte));
        expect_exit(run_brimwell({"x", token, "y"}, {.invocation_name = PROG}), EXIT_ERROR,
                    diagnostic(token + ": binary operator expected\n"));
    }
}

TEST(InvocationNameTest, EmptyNameLeavesAnEmptyPrefix)
{
    std::string const path = brimwell_path();
    expect_exit(run_argument_vector(path, {"", "x", "y"}), EXIT_ERROR, ": argument expected\n");
    expect_exit(run_argument_vector(path, {"", "x"}), EXIT_TRUE, "");
    expect_exit(run_argument_vector(path, {""}), EXIT_FALSE, "");
}

// execve with an empty vector: the program sees no name and no operands
// (or, on kernels that insert one, an empty name).
TEST(InvocationNameTest, EmptyArgumentVectorIsFalse)
{
    expect_exit(run_argument_vector(brimwell_path(), {}), EXIT_FALSE, "");
}

TEST(InvocationNameTest, NameIsPrintedAsReceived)
{
    std::string const long_name(BIG_SIZE, 'n');
    for (std::string const& name : {long_name, std::string("%s%n%x"), std::string("a\nb")}) {
        SCOPED_TRACE(name.substr(0, 16));
        std::string const path = brimwell_path();
        expect_exit(run_argument_vector(path, {name, "x", "y"}), EXIT_ERROR,
                    name + ": argument expected\n");
        expect_exit(run_argument_vector(path, {name, ""}), EXIT_FALSE, "");
    }
}

} // namespace
