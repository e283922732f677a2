#include "support/stack_room.h"

#include <cstdint>
#include <sys/resource.h>

char const* const* stack_arguments = nullptr;
char const* const* stack_environment = nullptr;

namespace {

// Found on the first call, so that a run that never nests pays nothing.
bool bound_found = false;
std::uintptr_t stack_bound = 0;   // 0: no bound known

auto address(void const* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// The strings of the argument vector, then those of the environment.
template <typename Visit>
void for_each_string(Visit visit)
{
    for (char const* const* vector = stack_arguments; *vector != nullptr; ++vector)
        visit(*vector);
    for (char const* const* vector = stack_environment; *vector != nullptr; ++vector)
        visit(*vector);
}

// The kernel copies the argument and environment strings to the end of the
// stack where it starts, and the stack may grow away from there by its size
// limit: down from the top, or up from the bottom on PA-RISC, the one
// processor of Linux's whose stack grows up (its code is compiled for it
// alone, and the hppa stage of .ci/run runs its tests under qemu-user).
// The outermost string is a few bytes from that end (the program's file
// name may follow it), which the callers' reserve absorbs.  Measuring from
// the strings rather than from one of them counts them all, however much of
// the stack they take.
std::uintptr_t find_stack_bound()
{
    if (stack_arguments == nullptr)
        return 0;
    // getrlimit fails only for a resource it does not know.  No limit
    // (RLIM_INFINITY) is more than any address: the comparisons below then
    // find no bound.
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    (void)getrlimit(RLIMIT_STACK, &limit);

#if !defined(__hppa__)
    // Strings do not overlap: the one that starts highest ends highest.
    // Nesting takes operands, so the argument vector has a first string.
    char const* top = stack_arguments[0];
    for_each_string([&top](char const* text) {
        if (address(text) > address(top))
            top = text;
    });
    std::uintptr_t end = address(top);
    while (*top++ != '\0')
        ++end;
    return limit.rlim_cur < end ? end - limit.rlim_cur : 0;
#else
    std::uintptr_t bottom = address(stack_arguments[0]);
    for_each_string([&bottom](char const* text) {
        if (address(text) < bottom)
            bottom = address(text);
    });
    return limit.rlim_cur < UINTPTR_MAX - bottom ? bottom + limit.rlim_cur : 0;
#endif
}

} // namespace

bool has_stack_room(std::size_t bytes)
{
    if (!bound_found) {
        bound_found = true;
        stack_bound = find_stack_bound();
    }
    if (stack_bound == 0)
        return true;
    auto const here = address(__builtin_frame_address(0));
    // The bound is an end of the stack, and the reserves are far smaller
    // than the stack: neither sum nor difference wraps.
#if !defined(__hppa__)
    return here > stack_bound + bytes;
#else
    return here + bytes < stack_bound;
#endif
}
