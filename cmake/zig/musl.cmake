# The programs and the whole test suite for x86-64 Linux with musl, built by
# zig's clang against its musl and libc++ (zig.cmake), linked statically as
# zig links for musl.  This machine runs them: a build for the processor
# and kernel of this one, not a cross build.  The other musl build,
# cmake/musl/toolchain.cmake, uses the system's g++ and builds no tests.
set(brimwell_zig_target x86_64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)
