# 32-bit PA-RISC, big-endian, whose stack grows up, run by qemu-user.
set(brimwell_triplet hppa-linux-gnu)
set(brimwell_processor hppa)
set(brimwell_qemu hppa)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
