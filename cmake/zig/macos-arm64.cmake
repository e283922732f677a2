# 64-bit ARM macOS, built with zig, not run.
set(brimwell_zig_target aarch64-macos)
set(brimwell_processor arm64)
include(${CMAKE_CURRENT_LIST_DIR}/macos.cmake)
