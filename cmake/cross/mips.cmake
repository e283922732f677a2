# 32-bit big-endian MIPS (o32 ABI), run by qemu-user.
set(brimwell_triplet mips-linux-gnu)
set(brimwell_processor mips)
set(brimwell_qemu mips)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
