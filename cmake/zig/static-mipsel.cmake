# 32-bit little-endian MIPS with hardware floating point, static with
# musl, built by zig, run by qemu-user.
set(brimwell_zig_target mipsel-linux-musleabihf)
set(brimwell_processor mips)
set(brimwell_architecture mipsel)
set(brimwell_qemu mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
