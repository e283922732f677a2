# 64-bit little-endian MIPS with the n64 ABI, run by qemu-user.
set(brimwell_triplet mips64el-linux-gnuabi64)
set(brimwell_processor mips64)
set(brimwell_qemu mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
