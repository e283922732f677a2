/*
 * Runs a program as a child process, collects its output and reports how it ended. Which build the
 * program comes from is decided once, from environment variables, and shared by the path, library
 * and emulator queries. A run goes from an operand list to a full argument vector, through an
 * optional rewrite for the emulator, to fork and execve. The parent then learns whether execve
 * succeeded, reads the output to its end and only then waits for the child.
 */
#include "harness/program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Polls both pipes together, since reading one to its end first could leave the child blocked on
// the other once that is full. Takes ownership of the descriptors and closes each at its end; -1
// stands for a stream that is not captured.
void drain(int out_fd, int err_fd, std::string& out, std::string& err)
{
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open_count = (out_fd >= 0) + (err_fd >= 0);
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll failed");
        }
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN: a writer that has gone may show only as POLLHUP,
            // and the read below then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t const got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            // End of file and a read error both end the stream. poll skips an entry whose
            // descriptor is negative, so -1 retires it.
            close(fds[i].fd);
            fds[i].fd = -1;
            --open_count;
        }
    }
}

// The path that the environment variable `name` names, or null.
char const* named_build(char const* name)
{
    char const* const directory = std::getenv(name);
    return directory != nullptr && directory[0] != '\0' ? directory : nullptr;
}

struct build {
    std::string directory;
    c_library library;
    std::vector<std::string> emulator;    // its arguments before the program
    std::string installed;                // the installed program, or ""
};

// This build's own library: musl has no macro that names it, and the build
// supports only the two.
#if defined(__GLIBC__)
constexpr c_library THIS_LIBRARY = c_library::glibc;
#else
constexpr c_library THIS_LIBRARY = c_library::musl;
#endif

build find_build_under_test()
{
    build found;
    // Returns before the emulator file is looked for, so an installed program runs directly, and
    // its directory stays empty.
    if (char const* const installed = named_build("BRIMWELL_INSTALLED_PROGRAM"))
        return {"", THIS_LIBRARY, {}, installed};
    if (char const* const musl = named_build("BRIMWELL_MUSL_BUILD")) {
        found = {musl, c_library::musl, {}};
    } else if (char const* const foreign = named_build("BRIMWELL_FOREIGN_BUILD")) {
        // Debian's cross compilers all link glibc.
        found = {foreign, c_library::glibc, {}};
    } else {
        found = {BRIMWELL_BUILD_DIR, THIS_LIBRARY, {}};
    }
    // One argument per line. When the file cannot be opened the loop never runs, and the empty
    // list means no emulator. The first line becomes the file given to execve, which does not
    // search PATH.
    std::ifstream lines(found.directory + "/emulator");
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            found.emulator.push_back(line);
    return found;
}

build const& build_under_test()
{
    // Initialised at the first call and kept for the whole process, so later changes to the
    // environment variables have no effect.
    static build const found = find_build_under_test();
    return found;
}

} // namespace

c_library library_under_test()
{
    return build_under_test().library;
}

std::string program_path(std::string_view name)
{
    build const& found = build_under_test();
    // With an installed program the directory is empty and any other name would give just "/name";
    // missing_program lets a test find that out first.
    if (!found.installed.empty() && (name == "brimwell" || name == "brimwell_in_tree"))
        return found.installed;
    return found.directory + "/" + std::string(name);
}

std::optional<std::string> missing_program(std::string_view name)
{
    std::string const& installed = build_under_test().installed;
    if (installed.empty() || name == "brimwell" || name == "brimwell_in_tree")
        return std::nullopt;
    return std::string(name) + " is made only by a build, and the tests run the installed "
         + installed;
}

std::string brimwell_path()
{
    return program_path("brimwell");
}

program_result run_program(std::string const& path,
                           std::vector<std::string> const& operands,
                           program_options const& options)
{
    std::vector<std::string> arguments;
    // An empty invocation_name means the path here, so a test that wants an empty element 0 has to
    // call run_argument_vector.
    arguments.push_back(options.invocation_name.empty() ? path : options.invocation_name);
    arguments.insert(arguments.end(), operands.begin(), operands.end());
    return run_argument_vector(path, std::move(arguments), options);
}

bool stack_limit_can_be_lowered()
{
    rlimit saved;
    if (getrlimit(RLIMIT_STACK, &saved) != 0)
        return false;
    rlim_t const lower = 512 * 1024;
    // A soft limit already at 512 KiB or less counts as success without a trial.
    if (saved.rlim_cur != RLIM_INFINITY && saved.rlim_cur <= lower)
        return true;
    rlimit trial = saved;
    trial.rlim_cur = lower;
    rlimit seen{};
    // Reading the limit back catches a setrlimit that reports success but changes nothing.
    bool const lowered = setrlimit(RLIMIT_STACK, &trial) == 0
                      && getrlimit(RLIMIT_STACK, &seen) == 0 && seen.rlim_cur == lower;
    // Only the soft limit was lowered, so it may be raised again to its saved value.
    setrlimit(RLIMIT_STACK, &saved);
    return lowered;
}

bool under_emulator()
{
    return !build_under_test().emulator.empty();
}

std::optional<std::string> preload_unavailable(char const* library)
{
    if (library[0] == '\0')
        return "this build links statically: no dynamic loader preloads a library";
    if (library_under_test() == c_library::musl)
        return "the musl build's programs are static: no dynamic loader preloads a library";
    if (under_emulator())
        return "the programs run under an emulator, the preloaded library is this machine's";
    return std::nullopt;
}

exec_call exec_call_for(std::string const& path, std::vector<std::string> arguments)
{
    std::vector<std::string> const& emulator = build_under_test().emulator;
    if (emulator.empty())
        return {path, std::move(arguments)};
    // The emulator runs the program with the arguments after its path, and
    // gives it element 0 through its option -0 (an empty one for an empty
    // vector, as kernels that insert one do).
    std::vector<std::string> emulated = emulator;
    // With the emulator {"/e", "-L", "/r"}, the path "/b/p" and the arguments {"n", "x"}, the
    // result is {"/e", "-L", "/r", "-0", "n", "/b/p", "x"}.
    emulated.push_back("-0");
    emulated.push_back(arguments.empty() ? "" : arguments.front());
    emulated.push_back(path);
    if (!arguments.empty())
        emulated.insert(emulated.end(), arguments.begin() + 1, arguments.end());
    return {emulator.front(), std::move(emulated)};
}

program_result run_argument_vector(std::string const& path,
                                   std::vector<std::string> arguments,
                                   program_options const& options)
{
    exec_call call = options.through_emulator
                         ? exec_call_for(path, std::move(arguments))
                         : exec_call{path, std::move(arguments)};
    // These pointers refer to the strings in call.arguments, which must stay unchanged until
    // execve has run.
    std::vector<char*> argv;
    for (auto& argument : call.arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment = options.environment;
    if (environment.empty())
        environment = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int out_pipe[2] = {-1, -1};
    int err_pipe[2];
    if (options.capture_out && pipe2(out_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (pipe2(err_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Closed by a successful execve; otherwise it carries execve's errno.
    int exec_pipe[2];
    if (pipe2(exec_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    pid_t const child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        if (options.capture_out)
            dup2(out_pipe[1], STDOUT_FILENO);
        // dup2 clears close-on-exec on the copy, so the standard descriptors survive execve while
        // the pipe's own ends close.
        dup2(err_pipe[1], STDERR_FILENO);
        if (options.in_child)
            options.in_child();
        execve(call.file.c_str(), argv.data(), envp.data());
        // Reached only when execve fails.
        int const error = errno;
        (void)!write(exec_pipe[1], &error, sizeof error);
        // _exit skips the exit handlers and stdio buffers that the child inherited from the test
        // process.
        _exit(127);
    }
    // While the parent held a write end open, its reads would never see end of file.
    if (options.capture_out)
        close(out_pipe[1]);
    close(err_pipe[1]);
    close(exec_pipe[1]);

    program_result result;
    // Blocks until execve is decided. Success closes the pipe, so read returns 0 and exec_error
    // stays 0; a missing file delivers ENOENT.
    while (read(exec_pipe[0], &result.exec_error, sizeof result.exec_error) < 0
           && errno == EINTR) {
    }
    close(exec_pipe[0]);
    // Comes before waitpid, because a child blocked on a full pipe would never exit.
    drain(options.capture_out ? out_pipe[0] : -1, err_pipe[0], result.out, result.err);
    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    if (WIFEXITED(wait_status)) {
        result.exited = true;
        result.status = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
        result.signal = WTERMSIG(wait_status);
    }
    return result;
}

program_result run_brimwell(std::vector<std::string> const& operands,
                            program_options const& options)
{
    return run_program(brimwell_path(), operands, options);
}

void expect_exit(program_result const& result, int status, std::string const& err)
{
    // Checked first, since a child whose execve failed still exits normally, with status 127. A
    // failed ASSERT returns at once and so spares the reader the checks that follow from it.
    ASSERT_EQ(result.exec_error, 0) << "execve: " << std::strerror(result.exec_error);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.out, "");
}

std::string diagnostic_line(std::string_view name, std::string_view message)
{
    if (message.empty())
        return "";
    return std::string(name) + ": " + std::string(message);
}
