# 64-bit LoongArch, static with musl, built by zig, run by qemu-user.
set(brimwell_zig_target loongarch64-linux-musl)
set(brimwell_processor loongarch64)
set(brimwell_architecture loong64)
set(brimwell_qemu loongarch64)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
