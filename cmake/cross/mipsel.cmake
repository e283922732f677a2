# 32-bit little-endian MIPS (o32 ABI), run by qemu-user.
set(brimwell_triplet mipsel-linux-gnu)
set(brimwell_processor mips)
set(brimwell_qemu mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
