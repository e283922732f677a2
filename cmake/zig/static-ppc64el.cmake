# 64-bit little-endian POWER, static with musl, built by zig, run by qemu-user.
set(brimwell_zig_target powerpc64le-linux-musl)
set(brimwell_processor ppc64le)
set(brimwell_architecture ppc64el)
set(brimwell_qemu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
