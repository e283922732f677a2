# 64-bit ARM, run by qemu-user.
set(brimwell_triplet aarch64-linux-gnu)
set(brimwell_processor aarch64)
set(brimwell_qemu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
