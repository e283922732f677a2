# 32-bit big-endian POWER with hardware floating point, static with musl,
# built by zig, run by qemu-user.
set(brimwell_zig_target powerpc-linux-musleabihf)
set(brimwell_processor powerpc)
set(brimwell_architecture powerpc)
set(brimwell_qemu ppc)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
