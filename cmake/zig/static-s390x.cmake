# 64-bit IBM Z, static with musl, built by zig, run by qemu-user.
set(brimwell_zig_target s390x-linux-musl)
set(brimwell_processor s390x)
set(brimwell_architecture s390x)
set(brimwell_qemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
