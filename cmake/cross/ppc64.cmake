# 64-bit POWER, big-endian, run by qemu-user.
set(brimwell_triplet powerpc64-linux-gnu)
set(brimwell_processor ppc64)
set(brimwell_qemu ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
