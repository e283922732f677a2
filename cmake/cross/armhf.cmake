# 32-bit ARM with hardware floating point, run by qemu-user.
set(brimwell_triplet arm-linux-gnueabihf)
set(brimwell_processor armv7l)
set(brimwell_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
