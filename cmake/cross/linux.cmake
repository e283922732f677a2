# A build for another processor with one of Debian's cross compilers
# (g++-TRIPLET) and the C library in its sysroot, /usr/TRIPLET.  The file
# for each processor beside this one names the triplet and, where this
# machine cannot run the programs itself, qemu-user's program for it; that
# program runs them (CMAKE_CROSSCOMPILING_EMULATOR), with the sysroot as the
# place of its dynamic loader and libraries.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${brimwell_processor})

set(brimwell_sysroot /usr/${brimwell_triplet})
find_program(brimwell_cross_compiler ${brimwell_triplet}-g++)
if(NOT brimwell_cross_compiler OR NOT EXISTS ${brimwell_sysroot})
    message(FATAL_ERROR "No cross compiler for ${brimwell_triplet}; "
                        "on Debian: apt-get install g++-${brimwell_triplet}")
endif()
set(CMAKE_CXX_COMPILER ${brimwell_cross_compiler})

# Libraries, headers and packages (GoogleTest) only from the sysroot;
# programs (msgfmt, mandoc) from this machine.
set(CMAKE_FIND_ROOT_PATH ${brimwell_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(brimwell_qemu)
    find_program(brimwell_qemu_path qemu-${brimwell_qemu} NO_CMAKE_FIND_ROOT_PATH)
    if(NOT brimwell_qemu_path)
        message(FATAL_ERROR "No qemu-${brimwell_qemu} to run the programs; "
                            "on Debian: apt-get install qemu-user")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${brimwell_qemu_path} -L ${brimwell_sysroot})
endif()
