# A fully static build against musl, with the system's GNU C++ compiler and
# Debian's musl-tools (musl's headers and libc.a).
#
# musl-tools wraps only the C compiler (musl-gcc, a specs file).  The
# program is C++ but takes nothing from the C++ library beyond its headers
# (string_view, array, cstdint...; no exceptions, no RTTI), so it is
# compiled against libstdc++'s headers and musl's C headers instead of
# glibc's, and linked like a C program: musl's start files and libc.a, and
# libgcc, but no libstdc++, so that a call into it fails to link instead of
# dragging it in.  bench/'s floors that do not confine, the only C, are
# built the same way with gcc.

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_COMPILER gcc)

function(brimwell_ask_compiler variable option)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${option}
                    OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} "${answer}" PARENT_SCOPE)
endfunction()
brimwell_ask_compiler(gnu_machine -dumpmachine)        # x86_64-linux-gnu
brimwell_ask_compiler(gcc_version -dumpversion)        # 12
brimwell_ask_compiler(gcc_include -print-file-name=include)
string(REPLACE "-linux-gnu" "-linux-musl" musl_machine "${gnu_machine}")

set(musl_include /usr/include/${musl_machine})
set(musl_specs /usr/lib/${musl_machine}/musl-gcc.specs)
if(NOT EXISTS ${musl_specs} OR NOT EXISTS ${musl_include}/stdio.h)
    message(FATAL_ERROR "musl is not installed (no ${musl_specs}); "
                        "on Debian: apt-get install musl-tools")
endif()

# Search order as in a glibc build, with musl's headers in glibc's place:
# the C++ headers first, as their <cstdio> and the like #include_next the C
# library's header behind them.  glibc_compat.h explains itself.
set(c_headers -isystem ${musl_include} -isystem ${gcc_include})
string(JOIN " " CMAKE_C_FLAGS_INIT -nostdinc ${c_headers})
string(JOIN " " CMAKE_CXX_FLAGS_INIT -nostdinc
    -isystem /usr/include/c++/${gcc_version}
    -isystem /usr/include/${gnu_machine}/c++/${gcc_version}
    ${c_headers}
    -include ${CMAKE_CURRENT_LIST_DIR}/glibc_compat.h)

# The specs file of musl-gcc supplies musl's start files and library
# directory; -nodefaultlibs drops the libraries the driver adds (libstdc++,
# libm, libgcc_s, glibc's libc), and the rules below name the two it needs
# after everything else.  The rules, not CMAKE_CXX_STANDARD_LIBRARIES, so
# that CMake's own probe of the compiler links too.  The musl preset links
# statically through the project's own option, BRIMWELL_STATIC.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nodefaultlibs -specs=${musl_specs}")
foreach(language IN ITEMS C CXX)
    set(CMAKE_${language}_LINK_EXECUTABLE "<CMAKE_${language}_COMPILER> <FLAGS> <CMAKE_${language}_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES> -Wl,--start-group -lc -lgcc -Wl,--end-group")
endforeach()
