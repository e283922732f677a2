# The field of struct stat that a build takes the nanoseconds of file
# times from (src/eval/file_time.h), as its compile lines define it:
# src/CMakeLists.txt finds it by trying each, and a build whose probe
# went wrong loses the nanoseconds without a word, since the tests that
# need them are then skipped.  What each system must give comes from the
# table below, keyed by the system the build is for: not from the probe
# under test.
#
# The build checked is the one that BRIMWELL_MACOS_BUILD names (the test
# presets ci-macos-PROCESSOR, whose builds have no tests), else this one;
# a build for a system that the table does not know is skipped.
#
#   cmake -DBUILD_DIR=... -P file_times.cmake
cmake_minimum_required(VERSION 3.25)

# Each row: the system, or "fallbacks" for a build with the POSIX
# fallbacks (BRIMWELL_POSIX_FALLBACKS) | the one field it takes, with the
# others undefined as 0; none for whole seconds.
set(rows
    "Linux|ST_MTIM"          # POSIX's own, in glibc and musl
    "Darwin|ST_MTIMESPEC"    # macOS's, which has no st_mtim
    "fallbacks|")            # whole seconds, so that some build tests them
set(fields ST_MTIM ST_MTIMESPEC ST_MTIMENSEC)

set(build "${BUILD_DIR}")
if(NOT "$ENV{BRIMWELL_MACOS_BUILD}" STREQUAL "")
    set(build "$ENV{BRIMWELL_MACOS_BUILD}")
endif()
file(GLOB system_file "${build}/CMakeFiles/*/CMakeSystem.cmake")
if(NOT system_file OR NOT EXISTS "${build}/compile_commands.json")
    message(FATAL_ERROR "${build} is no configured build with compile_commands.json")
endif()
include(${system_file})
set(system ${CMAKE_SYSTEM_NAME})
file(STRINGS "${build}/CMakeCache.txt" fallbacks REGEX "^BRIMWELL_POSIX_FALLBACKS:BOOL=")
if(fallbacks MATCHES "=(ON|TRUE|1)$")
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

# The compile line of the program's main source, which takes the core's
# definitions.
file(READ "${build}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(line "")
foreach(index RANGE ${last})
    string(JSON file GET "${commands}" ${index} file)
    if(file MATCHES "/src/entry/main\\.cpp$")
        string(JSON line GET "${commands}" ${index} command)
        break()
    endif()
endforeach()
if(NOT line)
    message(FATAL_ERROR "${build}/compile_commands.json has no compile line of src/entry/main.cpp")
endif()

set(faults "")
foreach(field IN LISTS fields)
    set(wanted 0)
    if(field STREQUAL expected)
        set(wanted 1)
    endif()
    if(NOT line MATCHES "-DBRIMWELL_HAVE_${field}=${wanted}( |$)")
        string(APPEND faults "\n  BRIMWELL_HAVE_${field} is not defined as ${wanted}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "the ${system} build ${build} takes the wrong field for "
                        "the nanoseconds of file times:${faults}\nin: ${line}")
endif()
if(NOT expected)
    set(expected "no field, in whole seconds")
endif()
message(STATUS "${build}: file times from ${expected}, as ${system} wants")
