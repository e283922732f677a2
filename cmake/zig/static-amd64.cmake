# 64-bit x86, static with musl, built by zig, run by this machine.
set(brimwell_zig_target x86_64-linux-musl)
set(brimwell_processor x86_64)
set(brimwell_architecture amd64)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
