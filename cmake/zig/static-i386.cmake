# 32-bit x86, static with musl, built by zig, run by qemu-user.
set(brimwell_zig_target x86-linux-musl)
set(brimwell_processor i686)
set(brimwell_architecture i386)
set(brimwell_qemu i386)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
