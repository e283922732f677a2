# The test of the processor of a cross build's programs (processor.cmake),
# run on scratch build folders named after presets, each holding as
# brimwell what a row names: the suite sees it only the builds of this
# tree, whose programs are right.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPROGRAM=... -DPROCESSOR=... -P processor_check.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

# A preset for another 64-bit little-endian processor than this build's
# program is for, so that only the processor's number tells them apart.
set(other arm64)
if(PROCESSOR MATCHES "aarch64|arm64")
    set(other riscv64)
endif()
# Text as long as the fields of a header that the test reads, whose bytes
# 18 and 19 are Alpha's processor number, 0x9026, as an ELF header holds
# it, after no ELF magic number.
string(ASCII 38 144 alpha_number)
# Each row: the build folder | what it holds as brimwell: this build's
# program, a text file, the text above, or nothing | whether the test
# passes.
set(rows
    "${other}|program|fails"
    "macos-arm64|program|fails"
    "armhf|text|fails"
    "alpha|number|fails"
    "riscv64||fails"
    "ci|program|skips")

set(failures "")
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 preset)
    list(GET row 1 holds)
    list(GET row 2 expected)
    set(build ${WORK_DIR}/${preset})
    file(REMOVE_RECURSE ${build})
    file(MAKE_DIRECTORY ${build})
    if(holds STREQUAL "program")
        file(COPY_FILE ${PROGRAM} ${build}/brimwell)
    elseif(holds STREQUAL "text")
        file(COPY_FILE ${SOURCE_DIR}/CMakeLists.txt ${build}/brimwell)
    elseif(holds STREQUAL "number")
        file(WRITE ${build}/brimwell "not a program, but${alpha_number} all the same, "
                                     "and as long as a header.")
    endif()
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -E env
                     --unset=BRIMWELL_FOREIGN_BUILD --unset=BRIMWELL_MACOS_BUILD
                     ${CMAKE_COMMAND} -DBUILD_DIR=${build} -DPROGRAMS=brimwell
                     -P ${SOURCE_DIR}/tests/processor.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  ${preset} holding ${holds}: it ${outcome}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the test of the processor is wrong:${failures}")
endif()
