# A fully static program for Linux with musl, built by zig (zig.cmake) for
# the processor that the file including this one names: zig's target,
# CMake's name of the processor, Debian's name of the architecture (the
# release archive's) and qemu-user's program for it, which runs the
# programs here.  zig links a musl program statically: it needs nothing of
# the machine it runs on, no C library and no dynamic loader, so the
# emulator needs no sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${brimwell_processor})
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)

# The program uses no part of the C++ library beyond its headers, as for
# macOS (macos.cmake): no link takes libc++, which zig would otherwise
# build for every target before the first C++ link; the compiler is
# identified by compiling alone, as CMake does for a compiler given its
# target.  -static as the project's option BRIMWELL_STATIC asks it, here
# for CMake's own probes too.  -s strips the programs: zig builds musl and
# its own runtime once for a target, in its cache, with debugging
# information that names the folder of the build that first needed them,
# which would otherwise differ between two builds of one commit.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib++ -static -s")
set(CMAKE_C_COMPILER_TARGET ${brimwell_zig_target})
set(CMAKE_CXX_COMPILER_TARGET ${brimwell_zig_target})
# zig hands clang flags that some targets take no use of (-mred-zone for
# 32-bit POWER, -fno-PIC for 64-bit MIPS, whose n64 ABI is always
# position-independent): clang's warning about them is no fault of this
# code, and would be an error with BRIMWELL_WERROR.
set(CMAKE_CXX_FLAGS_INIT "-Wno-unused-command-line-argument -Wno-option-ignored")
set(CMAKE_C_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT}")

if(brimwell_qemu)
    find_program(brimwell_qemu_path qemu-${brimwell_qemu})
    if(NOT brimwell_qemu_path)
        message(FATAL_ERROR "No qemu-${brimwell_qemu} to run the programs; "
                            "on Debian: apt-get install qemu-user")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${brimwell_qemu_path})
endif()
