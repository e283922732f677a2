# 64-bit Alpha, little-endian, run by qemu-user.
set(brimwell_triplet alpha-linux-gnu)
set(brimwell_processor alpha)
set(brimwell_qemu alpha)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
