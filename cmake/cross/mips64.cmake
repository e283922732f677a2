# 64-bit big-endian MIPS with the n64 ABI, run by qemu-user.
set(brimwell_triplet mips64-linux-gnuabi64)
set(brimwell_processor mips64)
set(brimwell_qemu mips64)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
