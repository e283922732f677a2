# The field of struct stat that a build takes the nanoseconds of file
# times from (src/eval/file_time.h), as its compile lines define it:
# src/CMakeLists.txt finds it by trying each, and a build whose probe
# went wrong loses the nanoseconds without a word, since the tests that
# need them are then skipped.  What each system must give comes from the
# table below, keyed by the system the build is for: not from the probe
# under test.
#
# The build checked is the one that BRIMWELL_MACOS_BUILD names (the test
# presets ci-macos-PROCESSOR, whose builds have no tests), read from its
# compile_commands.json and CMake's files; else this one, whose system,
# fallbacks and definitions of the program's core the suite passes.  A
# build for a system that the table does not know is skipped.
#
#   cmake -DSYSTEM=... -DFALLBACKS=ON|OFF "-DDEFINITIONS=NAME=VALUE ..."
#         -P file_times.cmake
cmake_minimum_required(VERSION 3.25)

# Each row: the system, or "fallbacks" for a build with the POSIX
# fallbacks (BRIMWELL_POSIX_FALLBACKS) | the one field it takes, with the
# others defined as 0; none for whole seconds.
set(rows
    "Linux|ST_MTIM"          # POSIX's own, in glibc and musl
    "Darwin|ST_MTIMESPEC"    # macOS's, which has no st_mtim
    "fallbacks|")            # whole seconds, so that some build tests them
set(fields ST_MTIM ST_MTIMESPEC ST_MTIMENSEC)

set(build "this build")
set(build_dir "$ENV{BRIMWELL_MACOS_BUILD}")
if(build_dir)
    set(build ${build_dir})
    file(GLOB system_file "${build_dir}/CMakeFiles/*/CMakeSystem.cmake")
    if(NOT system_file OR NOT EXISTS "${build_dir}/compile_commands.json")
        message(FATAL_ERROR "${build_dir} is no configured build with compile_commands.json")
    endif()
    include(${system_file})
    set(SYSTEM ${CMAKE_SYSTEM_NAME})
    file(STRINGS "${build_dir}/CMakeCache.txt" FALLBACKS
         REGEX "^BRIMWELL_POSIX_FALLBACKS:BOOL=")
    string(REGEX REPLACE "^[^=]*=" "" FALLBACKS "${FALLBACKS}")
    # The compile line of the program's main source, which takes the
    # core's definitions.
    file(READ "${build_dir}/compile_commands.json" commands)
    string(JSON count LENGTH "${commands}")
    math(EXPR last "${count} - 1")
    set(DEFINITIONS "")
    foreach(index RANGE ${last})
        string(JSON file GET "${commands}" ${index} file)
        if(file MATCHES "/src/entry/main\\.cpp$")
            string(JSON DEFINITIONS GET "${commands}" ${index} command)
            break()
        endif()
    endforeach()
    if(NOT DEFINITIONS)
        message(FATAL_ERROR "${build_dir}/compile_commands.json has no compile line "
                            "of src/entry/main.cpp")
    endif()
endif()

set(system ${SYSTEM})
if(FALLBACKS)
    set(system fallbacks)
endif()
set(expected "")
set(known NO)
foreach(row IN LISTS rows)
    if(row MATCHES "^${system}\\|(.*)$")
        set(expected "${CMAKE_MATCH_1}")
        set(known YES)
    endif()
endforeach()
if(NOT known)
    message(STATUS "SKIPPED: ${build} is for ${system}, which the table does not know")
    return()
endif()

set(faults "")
foreach(field IN LISTS fields)
    set(wanted 0)
    if(field STREQUAL expected)
        set(wanted 1)
    endif()
    if(NOT " ${DEFINITIONS} " MATCHES " (-D)?BRIMWELL_HAVE_${field}=${wanted} ")
        string(APPEND faults "\n  BRIMWELL_HAVE_${field} is not defined as ${wanted}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "the ${system} build ${build} takes the wrong field for "
                        "the nanoseconds of file times:${faults}\nin: ${DEFINITIONS}")
endif()
if(NOT expected)
    set(expected "no field, in whole seconds")
endif()
message(STATUS "${build}: file times from ${expected}, as ${system} wants")
