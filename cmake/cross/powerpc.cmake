# 32-bit POWER, big-endian, run by qemu-user.
set(brimwell_triplet powerpc-linux-gnu)
set(brimwell_processor powerpc)
set(brimwell_qemu ppc)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
