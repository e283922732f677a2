// A library to preload into brimwell (LD_PRELOAD) that stands between the
// program and the kernel's Landlock, which the program reaches through
// syscall(): it records each ruleset the program asks for, and it can play
// a kernel of another Landlock ABI version than the running one.  The
// environment says what to do:
//
//   BRIMWELL_RULESET_FD        a descriptor on which each request for a
//                              ruleset is written as one line: its three
//                              masks as the kernel reads them (handled
//                              file system and network accesses, scopes),
//                              the size it was given with, and the result,
//                              the ruleset's descriptor or the error number
//                              negated
//   BRIMWELL_LANDLOCK_VERSION  the version to play, if any: the answer to
//                              the version query
//   BRIMWELL_LANDLOCK_RIGHTS   with it, the rights that version knows, as
//                              the three masks in decimal
//
// Playing version N, it refuses a ruleset as a kernel of version N does:
// EINVAL for a right that it does not know, E2BIG for a nonzero field that
// its ruleset attributes do not have yet, ENOMSG for one that handles
// nothing; and it refuses with EINVAL a flag of landlock_restrict_self
// that version N does not know.  A ruleset that it accepts goes on to the
// running kernel, which then enforces what a kernel of version N would.
// Every other call passes on unchanged.

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <initializer_list>
#include <sys/syscall.h>
#include <unistd.h>

// glibc declares syscall() as throwing nothing to C++, musl does not; the
// definition must say as the declaration does.
#ifdef __GLIBC__
#define AS_DECLARED noexcept
#else
#define AS_DECLARED
#endif

namespace {

struct ruleset_attributes {
    std::uint64_t handled_access_fs;
    std::uint64_t handled_access_net;
    std::uint64_t scoped;
};

using syscall_function = long (*)(long, ...);

long real_syscall(long number, long const (&arguments)[6])
{
    static auto const next = reinterpret_cast<syscall_function>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                arguments[5]);
}

long fail_with(int error_number)
{
    errno = error_number;
    return -1;
}

#ifdef SYS_landlock_create_ruleset

// The rights of the version played, and the size of its ruleset
// attributes: the network field came with its first network rights, the
// scopes with the first scope.
struct played_kernel {
    long version;
    ruleset_attributes known;
    std::size_t attributes_size() const
    {
        if (known.scoped != 0)
            return sizeof(ruleset_attributes);
        if (known.handled_access_net != 0)
            return offsetof(ruleset_attributes, scoped);
        return offsetof(ruleset_attributes, handled_access_net);
    }
};

bool played(played_kernel& kernel)
{
    char const* const version = std::getenv("BRIMWELL_LANDLOCK_VERSION");
    char const* rights = std::getenv("BRIMWELL_LANDLOCK_RIGHTS");
    if (version == nullptr || rights == nullptr)
        return false;
    kernel.version = std::atol(version);
    char* end = nullptr;
    for (std::uint64_t* mask : {&kernel.known.handled_access_fs,
                                &kernel.known.handled_access_net, &kernel.known.scoped}) {
        *mask = std::strtoull(rights, &end, 10);
        rights = end;
    }
    return true;
}

// Creates the ruleset of `attributes`, `size` bytes long, as a kernel of
// the version played would, or as the running kernel does when none is
// played, and reads its masks into `read`.
long create_ruleset(void const* attributes, std::size_t size, ruleset_attributes& read)
{
    std::size_t const copied = size < sizeof read ? size : sizeof read;
    if (attributes != nullptr)
        std::memcpy(&read, attributes, copied);
    played_kernel kernel{};
    if (played(kernel)) {
        if (attributes == nullptr)
            return fail_with(EFAULT);
        if (size < sizeof read.handled_access_fs)
            return fail_with(EINVAL);
        if (size > 4096)
            return fail_with(E2BIG);
        auto const bytes = static_cast<unsigned char const*>(attributes);
        for (std::size_t i = kernel.attributes_size(); i < size; ++i)
            if (bytes[i] != 0)
                return fail_with(E2BIG);
        if ((read.handled_access_fs & ~kernel.known.handled_access_fs) != 0
            || (read.handled_access_net & ~kernel.known.handled_access_net) != 0
            || (read.scoped & ~kernel.known.scoped) != 0)
            return fail_with(EINVAL);
        if (read.handled_access_fs == 0 && read.handled_access_net == 0 && read.scoped == 0)
            return fail_with(ENOMSG);
    }
    long const arguments[6] = {reinterpret_cast<long>(attributes), static_cast<long>(size)};
    return real_syscall(SYS_landlock_create_ruleset, arguments);
}

// `result`: the ruleset's descriptor, or the error number negated.
void record(ruleset_attributes const& read, std::size_t size, long result)
{
    char const* const fd = std::getenv("BRIMWELL_RULESET_FD");
    if (fd == nullptr)
        return;
    char line[128];
    int const length = std::snprintf(
        line, sizeof line, "%llu %llu %llu %zu %ld\n",
        static_cast<unsigned long long>(read.handled_access_fs),
        static_cast<unsigned long long>(read.handled_access_net),
        static_cast<unsigned long long>(read.scoped), size, result);
    // A line that cannot be written is missing, which the test sees.
    (void)!write(std::atoi(fd), line, static_cast<std::size_t>(length));
}

// The version query, with attributes null, size 0 and the flag 1; or the
// request for a ruleset, with flags 0; anything else is refused.
long landlock_create_ruleset(long const (&arguments)[6])
{
    auto const attributes = reinterpret_cast<void const*>(arguments[0]);
    auto const size = static_cast<std::size_t>(arguments[1]);
    auto const flags = static_cast<unsigned>(arguments[2]);
    played_kernel kernel{};
    if (flags != 0) {
        if (!played(kernel))
            return real_syscall(SYS_landlock_create_ruleset, arguments);
        if (attributes != nullptr || size != 0 || flags != 1)
            return fail_with(EINVAL);
        return kernel.version;
    }
    ruleset_attributes read{};
    long const result = create_ruleset(attributes, size, read);
    int const error_number = errno;
    record(read, size, result < 0 ? -error_number : result);
    errno = error_number;
    return result;
}

// Restricts the process as a kernel of the version played would: the
// flags of landlock_restrict_self, which choose what the kernel logs, came
// with version 7, and an older kernel refuses any.
long landlock_restrict_self(long const (&arguments)[6])
{
    played_kernel kernel{};
    unsigned long const known_flags = 1U << 0 | 1U << 1 | 1U << 2;
    auto const flags = static_cast<unsigned long>(arguments[1]);
    if (played(kernel) && (flags & ~(kernel.version >= 7 ? known_flags : 0UL)) != 0)
        return fail_with(EINVAL);
    return real_syscall(SYS_landlock_restrict_self, arguments);
}

#endif

} // namespace

// Takes six arguments whatever the call, as glibc's own does, and so reads
// past those a call of fewer gives, which AddressSanitizer is told.
extern "C" __attribute__((no_sanitize("address"))) long syscall(long number, ...) AS_DECLARED
{
    long arguments[6];
    va_list list;
    va_start(list, number);
    for (auto& argument : arguments)
        argument = va_arg(list, long);
    va_end(list);
#ifdef SYS_landlock_create_ruleset
    if (number == SYS_landlock_create_ruleset)
        return landlock_create_ruleset(arguments);
    if (number == SYS_landlock_restrict_self)
        return landlock_restrict_self(arguments);
#endif
    return real_syscall(number, arguments);
}
