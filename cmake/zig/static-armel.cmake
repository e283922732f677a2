# 32-bit ARM with software floating point, static with musl, built by
# zig, run by qemu-user.  zig builds for ARMv7 (its compiler_rt lacks the
# atomic helpers that a link for ARMv5TE needs).
set(brimwell_zig_target arm-linux-musleabi)
set(brimwell_processor armv5tel)
set(brimwell_architecture armel)
set(brimwell_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/static.cmake)
