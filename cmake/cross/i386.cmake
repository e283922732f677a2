# 32-bit x86, run by qemu-user: a 64-bit x86 kernel can run these programs
# itself only with its 32-bit support on, and some are built or booted
# without it (execve then fails with ENOEXEC).
set(brimwell_triplet i686-linux-gnu)
set(brimwell_processor i686)
set(brimwell_qemu i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux.cmake)
