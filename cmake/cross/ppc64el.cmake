# 64-bit little-endian POWER, run by qemu-user.
set(brimwell_triplet powerpc64le-linux-gnu)
set(brimwell_processor ppc64le)
set(brimwell_qemu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
