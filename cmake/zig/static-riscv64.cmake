# 64-bit RISC-V, static with musl, built by zig, run by qemu-user.
set(brimwell_zig_target riscv64-linux-musl)
set(brimwell_processor riscv64)
set(brimwell_architecture riscv64)
set(brimwell_qemu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
