# 32-bit ARM with software floating point (ARMv5TE), run by qemu-user.
set(brimwell_triplet arm-linux-gnueabi)
set(brimwell_processor armv5tel)
set(brimwell_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
