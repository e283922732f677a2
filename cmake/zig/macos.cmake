# A build for macOS with zig, which carries Apple's C headers and the
# libraries a program links to (zig.cmake).  The file for each processor
# beside this one names zig's target and CMake's name of the processor.
# Nothing on this machine runs a macOS program: these builds are compiled
# and linked, never run.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR ${brimwell_processor})
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)

# Nothing built here needs libc++: the program uses no part of the C++
# library beyond its headers (options.cmake builds it without exceptions
# or RTTI), and its tests are not built for macOS.  zig builds libc++ for
# a target before the first C++ link that takes it, which would cost more
# than the rest of the build: so every link leaves it out, configure's
# checks included, and the compiler is identified by compiling alone,
# which CMake does for a compiler given its target.
set(CMAKE_EXE_LINKER_FLAGS_INIT -nostdlib++)
set(CMAKE_C_COMPILER_TARGET ${brimwell_zig_target})
set(CMAKE_CXX_COMPILER_TARGET ${brimwell_zig_target})
