#include "support/stack_room.h"

#include <cstdint>
#include <sys/auxv.h>
#include <sys/resource.h>

namespace {

// Found on the first call, so that a run that never nests pays nothing.
bool floor_found = false;
std::uintptr_t stack_floor = 0;   // 0: no floor known

// The kernel copies the program's file name to the very top of the stack
// (AT_EXECFN points at it, a few bytes below the end), and the stack may
// grow down from its end by its size limit.  Measuring from the name puts
// the floor those few bytes too low, which the callers' reserve absorbs.
std::uintptr_t find_stack_floor()
{
    auto const top = static_cast<std::uintptr_t>(getauxval(AT_EXECFN));
    rlimit limit;
    if (top == 0 || getrlimit(RLIMIT_STACK, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= top)
        return 0;
    return top - limit.rlim_cur;
}

} // namespace

bool has_stack_room(std::size_t bytes)
{
    if (!floor_found) {
        floor_found = true;
        stack_floor = find_stack_floor();
    }
    auto const here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return here > stack_floor && here - stack_floor > bytes;
}
