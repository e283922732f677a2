# 64-bit RISC-V, run by qemu-user.
set(brimwell_triplet riscv64-linux-gnu)
set(brimwell_processor riscv64)
set(brimwell_qemu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
