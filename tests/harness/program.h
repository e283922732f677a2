// Runs the built program as a separate process and collects what it did.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct program_result {
    bool exited = false;    // false when a signal ended the process
    int status = -1;        // exit status, when exited
    int signal = 0;         // terminating signal, when not exited
    std::string out;        // everything written to standard output
    std::string err;        // everything written to standard error
    int exec_error = 0;     // errno of a failed execve, which ran nothing
};

struct program_options {
    // Element 0 of the argument vector; the program's path when empty.
    std::string invocation_name;
    // Environment of the child; LC_ALL=C and PATH when empty.
    std::vector<std::string> environment;
    // Runs in the child after fork, before exec, e.g. to rearrange
    // descriptors.  Output capture is already in place then.
    std::function<void()> in_child;
    // Capture standard output through a pipe (otherwise left as in_child
    // arranges it, or inherited).
    bool capture_out = true;
    // Start the program through the emulator of the build under test, if
    // it has one; false for a program of this machine, such as readelf.
    bool through_emulator = true;
};

// Runs `path` with `operands` after element 0.
program_result run_program(std::string const& path,
                           std::vector<std::string> const& operands,
                           program_options const& options = {});

// Runs `path` with `arguments` as its whole argument vector, element 0
// included: it may hold an empty name, or nothing at all.
// options.invocation_name plays no part.
program_result run_argument_vector(std::string const& path,
                                   std::vector<std::string> arguments,
                                   program_options const& options = {});

// What run_argument_vector hands to execve for `path` and `arguments`: the
// file it executes and the whole argument vector, the emulator's arguments
// included when the build under test has one.
struct exec_call {
    std::string file;
    std::vector<std::string> arguments;
};
exec_call exec_call_for(std::string const& path, std::vector<std::string> arguments);

// Whether the programs under test run under an emulator.  The kernel then
// starts the emulator in their place, so their set-ID bits take no effect.
bool under_emulator();

// Why brimwell cannot be run with `library`, a library of this build (""
// in a static build), preloaded into it, or nothing when it can.
std::optional<std::string> preload_unavailable(char const* library);

// Whether this process can lower its soft stack limit, and so hand a lower
// one to the programs it starts.  qemu-user takes a guest's setrlimit of
// the stack for success but ignores it.
bool stack_limit_can_be_lowered();

// The C libraries the programs may be built with.  Where they legitimately
// differ, a test says how and expects each one's behaviour.
enum class c_library { glibc, musl };

// The build whose programs the whole-program tests run: this one, the
// build of the musl preset when the environment variable
// BRIMWELL_MUSL_BUILD names its directory, or a glibc build for another
// processor (the foreign presets of doc/architectures.md) when
// BRIMWELL_FOREIGN_BUILD names its.  The programs of the last run under the emulator that its file
// "emulator" names.  The test programs themselves always use this build's
// C library; CTest stops before any test when the build named is missing
// (build_under_test.cmake.in).
//
// BRIMWELL_INSTALLED_PROGRAM, a path such as /usr/bin/brimwell, overrides
// all three: the tests then run that installed program, built for this
// build's C library, with the catalogs installed beside it.
c_library library_under_test();

// The path of `name` (brimwell, brimwell_in_tree, brimwell_without_catalogs
// or stdout_probe, see CMakeLists.txt) in the build under test.  An
// installed program stands in for both brimwell and brimwell_in_tree, as it
// is bound to the installed catalogs, the ones its translations come from.
std::string program_path(std::string_view name);

// Why the tests cannot run `name`, or nothing when they can: an installed
// program comes without stdout_probe and brimwell_without_catalogs, which
// only a build makes.  A test that needs one skips with the reason.
std::optional<std::string> missing_program(std::string_view name);

// Runs the brimwell under test.
program_result run_brimwell(std::vector<std::string> const& operands,
                            program_options const& options = {});

// The path of the brimwell under test.
std::string brimwell_path();

// Checks that the program ran and exited with `status`, wrote exactly `err`
// to standard error and nothing to standard output.
void expect_exit(program_result const& result, int status, std::string const& err = "");

// The line a run under `name` prints for `message`: "NAME: MESSAGE", or ""
// when the message is empty, for a run that prints nothing.
std::string diagnostic_line(std::string_view name, std::string_view message);
