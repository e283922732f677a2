# 64-bit SPARC, big-endian, run by qemu-user.
set(brimwell_triplet sparc64-linux-gnu)
set(brimwell_processor sparc64)
set(brimwell_qemu sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
