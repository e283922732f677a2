# The coverage build (BRIMWELL_COVERAGE, the coverage presets): clang's
# source-based coverage in continuous mode.  Each process maps its counters
# onto its profile file before main, instead of writing them at exit, so a
# run counts all it does after it has confined itself, when Landlock
# refuses it every write to a file.  That needs the counters relocated at
# run time (-runtime-counter-relocation) and %c in the profile's path.  The
# path is built into the programs, as the tests start them with
# environments of their own, most without LLVM_PROFILE_FILE.  Each process
# has a file of its own (%p), in a directory that every user may write to,
# since some tests run the program as other users; %m adds a run to the
# file it finds under its process ID, of an earlier process of its own
# user, instead of overwriting it.
#
# Before each ctest run the profiles of the last one go, so that the
# report, target coverage, shows what that run reached.  Each coverage build
# reports on its own: llvm-cov takes one record of a function however many
# programs it is given, so it cannot add up a function that two builds
# compile differently (the POSIX fallbacks).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRIMWELL_COVERAGE needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()
string(REGEX MATCH "^[0-9]+" clang_major ${CMAKE_CXX_COMPILER_VERSION})
find_program(BRIMWELL_LLVM_PROFDATA NAMES llvm-profdata-${clang_major} llvm-profdata REQUIRED)
find_program(BRIMWELL_LLVM_COV NAMES llvm-cov-${clang_major} llvm-cov REQUIRED)
set(brimwell_coverage_dir ${PROJECT_BINARY_DIR}/coverage)
set(brimwell_profile_path
    -fprofile-instr-generate=${brimwell_coverage_dir}/profiles/%p-%m%c.profraw)

# The path is a variable of each instrumented object.  A test program that
# links the core but calls none of it (the whole-program tests) would take
# the runtime's own default, default.profraw in the working directory: every
# program takes the path from an object of its own.
file(WRITE ${brimwell_coverage_dir}/profile_path.cpp
     "// Carries the profile's path into each program (cmake/coverage.cmake).\n"
     "void brimwell_profile_path() {}\n")
add_library(brimwell_profile_path OBJECT ${brimwell_coverage_dir}/profile_path.cpp)
target_compile_options(brimwell_profile_path PRIVATE ${brimwell_profile_path}
                       -mllvm -runtime-counter-relocation)

# The code of src/ counts: the core library, and each program built from
# src/entry/main.cpp.  Every program takes the runtime and the path.
function(brimwell_coverage_options target role type)
    get_target_property(directory ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    if(directory STREQUAL "${PROJECT_SOURCE_DIR}/src"
       OR "${PROJECT_SOURCE_DIR}/src/entry/main.cpp" IN_LIST sources)
        # ccache (CCACHE_BASEDIR) hands the compiler the source's path
        # relative to the build directory, which llvm-cov would join to it
        # unresolved: the map gives the sources their own paths back.
        get_target_property(binary_directory ${target} BINARY_DIR)
        file(RELATIVE_PATH up ${binary_directory} ${PROJECT_SOURCE_DIR})
        string(REGEX REPLACE "([^/])$" "\\1/" up ${up})
        target_compile_options(${target} PRIVATE
            ${brimwell_profile_path} -fcoverage-mapping -mllvm -runtime-counter-relocation
            -fcoverage-prefix-map=${up}=${PROJECT_SOURCE_DIR}/)
    endif()
    if(type STREQUAL "EXECUTABLE")
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:brimwell_profile_path>)
        target_link_options(${target} PRIVATE -fprofile-instr-generate)
        set_property(GLOBAL APPEND PROPERTY BRIMWELL_COVERAGE_PROGRAMS ${target})
    endif()
endfunction()

function(brimwell_coverage_report)
    get_property(programs GLOBAL PROPERTY BRIMWELL_COVERAGE_PROGRAMS)
    list(TRANSFORM programs REPLACE "(.+)" "$<TARGET_FILE:\\1>")
    list(JOIN programs "\n" lines)
    file(GENERATE OUTPUT ${brimwell_coverage_dir}/programs CONTENT "${lines}\n")
    # The files of src/ that this build compiles into the program, relative
    # to src/: what the export must name.
    file(GENERATE OUTPUT ${brimwell_coverage_dir}/sources
         CONTENT "$<JOIN:$<TARGET_PROPERTY:brimwell_core,SOURCES>;$<TARGET_PROPERTY:brimwell,SOURCES>,\n>\n")
    set(profiles ${brimwell_coverage_dir}/profiles)
    file(WRITE ${brimwell_coverage_dir}/clear.cmake
         "file(REMOVE_RECURSE ${profiles})\n"
         "file(MAKE_DIRECTORY ${profiles})\n"
         "file(CHMOD ${profiles} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE\n"
         "     GROUP_READ GROUP_WRITE GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)\n")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
                 TEST_INCLUDE_FILES ${brimwell_coverage_dir}/clear.cmake)
    add_custom_target(coverage
        COMMAND ${CMAKE_COMMAND} -DPROFDATA=${BRIMWELL_LLVM_PROFDATA} -DCOV=${BRIMWELL_LLVM_COV}
                -DSOURCES=${PROJECT_SOURCE_DIR}/src -DBUILD=${brimwell_coverage_dir}
                -P ${PROJECT_SOURCE_DIR}/cmake/coverage_report.cmake
        COMMENT "Reporting what the last test run reached of src/"
        VERBATIM)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brimwell_coverage_report)
