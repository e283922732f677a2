# 64-bit ARM, static with musl, built by zig, run by qemu-user.
set(brimwell_zig_target aarch64-linux-musl)
set(brimwell_processor aarch64)
set(brimwell_architecture arm64)
set(brimwell_qemu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
