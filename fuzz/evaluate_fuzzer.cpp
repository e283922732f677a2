// libFuzzer target: evaluates argument vectors decoded from the input, in
// process and as the entry point does, and checks what every run must keep.
//
// The input is the operands, each ended by a NUL byte; bytes after the last
// NUL make one more operand.  So the empty input has no operands, "\0" has
// one empty operand, and "-n\0x" has the operands -n and x.  Operands beyond
// MAX_OPERANDS are dropped.  Each operand and the vector itself get heap
// blocks of exactly their size, so that AddressSanitizer catches a read one
// byte past a token or one element past the terminating null.
//
// A malformed expression ends the run through end_run(), which the program
// takes from support/end_run.cpp; this harness defines its own, which the
// linker takes instead, and jumps back to the start of the run.  Standard error and standard output are swapped
// for streams that collect what is written, so a run's diagnostic can be
// checked, and the fuzzer's own output stays clean.
//
// File tests stat, lstat and access whatever paths the input names; the
// evaluator never opens, creates or writes a file.

#include "entry/driver.h"
#include "eval/operators.h"
#include "eval/state.h"
#include "harness/shown.h"
#include "support/diagnostic.h"
#include "support/end_run.h"
#include "support/exit_status.h"
#include "support/messages.h"
#include "support/report.h"
#include "support/stack_room.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t MAX_OPERANDS = 8192;
constexpr std::string_view NAME = "brimwell";



std::FILE* real_stderr;
std::FILE* captured_stderr;
std::FILE* captured_stdout;
std::string stderr_text;
std::string stdout_text;

std::jmp_buf run_start;
int end_status;

// An input that breaks one of these is a finding: say which and abort, so
// that libFuzzer keeps the input.
void require(bool condition, char const* what)
{
    if (condition)
        return;
    std::fprintf(real_stderr, "brimwell_fuzzer: %s\n", what);
    std::fprintf(real_stderr, "stderr: \"%s\"\n", stderr_text.c_str());
    std::abort();
}

ssize_t append(void* sink, char const* data, std::size_t size)
{
    static_cast<std::string*>(sink)->append(data, size);
    return static_cast<ssize_t>(size);
}

std::FILE* open_capture(std::string* sink)
{
    cookie_io_functions_t const functions = {nullptr, append, nullptr, nullptr};
    std::FILE* const stream = fopencookie(sink, "w", functions);
    if (stream == nullptr)
        std::abort();
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

struct argument_vector {
    std::vector<std::unique_ptr<char[]>> strings;
    std::unique_ptr<char const*[]> pointers;
    int count = 0;
};

void add_string(argument_vector& vector, std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    vector.strings.push_back(std::move(copy));
}

argument_vector decode(std::uint8_t const* data, std::size_t size)
{
    argument_vector vector;
    add_string(vector, NAME);
    std::string_view rest(reinterpret_cast<char const*>(data), size);
    while (!rest.empty() && vector.strings.size() <= MAX_OPERANDS) {
        std::size_t const end = rest.find('\0');
        add_string(vector, rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    vector.count = static_cast<int>(vector.strings.size());
    vector.pointers = std::make_unique<char const*[]>(vector.strings.size() + 1);
    for (std::size_t i = 0; i < vector.strings.size(); ++i)
        vector.pointers[i] = vector.strings[i].get();
    vector.pointers[vector.strings.size()] = nullptr;
    return vector;
}

// The text an integer operand's %s names: "before -eq", "after -t" and so on.
bool is_description(std::string_view text)
{
    if (text == TERMINAL_OPERAND)
        return true;
    // The integer comparisons are the operators with a phrase for each side.
    for (auto const& entry : BINARY_OPERATORS)
        if (entry.right != nullptr && (text == entry.left || text == entry.right))
            return true;
    return false;
}

// Whether `text` is `operand` as a diagnostic echoes it (harness/shown.h).
bool is_echo_of(std::string_view text, std::string_view operand)
{
    return text == shown(operand);
}

bool is_operand(std::string_view text, argument_vector const& vector)
{
    for (int i = 1; i < vector.count; ++i)
        if (is_echo_of(text, vector.pointers[i]))
            return true;
    return false;
}

// Whether `text` is `message`, untranslated (the harness never sets a
// locale), with its %s filled in: by a description for INTEGER_EXPECTED, by
// one of the operands for the others.
bool matches(char const* message, std::string_view text, argument_vector const& vector)
{
    std::string_view const format = message;
    std::size_t const mark = format.find("%s");
    if (mark == std::string_view::npos)
        return text == format;
    std::string_view const before = format.substr(0, mark);
    std::string_view const after = format.substr(mark + 2);
    if (text.size() < before.size() + after.size() || !text.starts_with(before)
        || !text.ends_with(after))
        return false;
    std::string_view const filled = text.substr(before.size(),
                                                text.size() - before.size() - after.size());
    return message == INTEGER_EXPECTED ? is_description(filled) : is_operand(filled, vector);
}

// Exactly one diagnostic line: the name, ": ", and one of the messages of
// a malformed expression, which are those that end with their newline.
bool is_one_diagnostic(std::string_view text, argument_vector const& vector)
{
    std::string const prefix = std::string(NAME) + ": ";
    if (!text.starts_with(prefix) || text.find('\n') != text.size() - 1)
        return false;
    text.remove_prefix(prefix.size());
    for (std::string_view message : EVERY_MESSAGE)
        if (message.ends_with('\n') && matches(message.data(), text, vector))
            return true;
    return false;
}

// Evaluates the vector as the program does: the exit status that answers,
// or -1 when the run ended through end_run.
int run(argument_vector const& vector)
{
    if (setjmp(run_start) != 0)
        return -1;
    return evaluate_command_line(vector.count, vector.pointers.get());
}

} // namespace

void end_run(int status)
{
    end_status = status;
    std::longjmp(run_start, 1);
}

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    // The stack-room check measures from the strings the process started
    // with, as the program's does; the inputs' tokens are elsewhere.
    stack_arguments = *argv;
    stack_environment = environ;
    real_stderr = stderr;
    captured_stderr = open_capture(&stderr_text);
    captured_stdout = open_capture(&stdout_text);
    failure_status = EXIT_ERROR;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    argument_vector const vector = decode(data, size);
    stderr_text.clear();
    stdout_text.clear();
    end_status = -1;
    invocation_name = vector.pointers[0];

    std::FILE* const saved_stderr = stderr;
    std::FILE* const saved_stdout = stdout;
    stderr = captured_stderr;
    stdout = captured_stdout;
    int const status = run(vector);
    stderr = saved_stderr;
    stdout = saved_stdout;

    require(stdout_text.empty(), "wrote to standard output");
    require(pos >= 1 && pos <= token_count, "pos outside the tokens");
    if (status < 0) {
        require(end_status == EXIT_ERROR, "ended with a status other than 2");
        require(is_one_diagnostic(stderr_text, vector), "not exactly one known diagnostic");
        return 0;
    }
    require(status == EXIT_TRUE || status == EXIT_FALSE, "answered with neither 0 nor 1");
    require(pos == token_count, "tokens left over without a diagnostic");
    require(nesting_depth == 0, "nesting depth not back to 0");
    require(stderr_text.empty(), "wrote to standard error without ending the run");
    return 0;
}
