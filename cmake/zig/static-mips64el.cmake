# 64-bit little-endian MIPS, n64 ABI, static with musl, built by zig, run by qemu-user.
set(brimwell_zig_target mips64el-linux-muslabi64)
set(brimwell_processor mips64)
set(brimwell_architecture mips64el)
set(brimwell_qemu mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
