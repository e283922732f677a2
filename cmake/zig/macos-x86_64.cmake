# 64-bit x86 macOS, built with zig, not run.
set(brimwell_zig_target x86_64-macos)
set(brimwell_processor x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/macos.cmake)
