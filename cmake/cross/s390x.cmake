# 64-bit IBM Z, big-endian, run by qemu-user.
set(brimwell_triplet s390x-linux-gnu)
set(brimwell_processor s390x)
set(brimwell_qemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
