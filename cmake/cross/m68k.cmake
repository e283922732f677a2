# Motorola 68000 family, big-endian, 2-byte alignment, run by qemu-user.
set(brimwell_triplet m68k-linux-gnu)
set(brimwell_processor m68k)
set(brimwell_qemu m68k)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
