# 32-bit ARM with hardware floating point (ARMv7), static with musl,
# built by zig, run by qemu-user.
set(brimwell_zig_target arm-linux-musleabihf)
set(brimwell_processor armv7l)
set(brimwell_architecture armhf)
set(brimwell_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
