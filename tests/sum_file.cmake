# The sum file that cmake/sha256sum.cmake writes beside a tarball, checked
# as a user checks it: `sha256sum -c` in another folder, where both files
# were downloaded, with the folder they were made in gone.  A sum file
# that named the file by where it was made would only check there.  And
# byte for byte what sha256sum prints there, two spaces between sum and
# name, which readers other than GNU's (shasum -a 256 -c) insist on.
#
#   cmake -DSOURCE_DIR=... -DSHA256SUM=... -DWORK_DIR=... -P sum_file.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(name "brimwell-0.4.0~dev.tar.gz")
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/made/${name} "the tarball's bytes\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DFILE=${WORK_DIR}/made/${name}
                        -P ${SOURCE_DIR}/cmake/sha256sum.cmake
                COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${WORK_DIR}/made ${WORK_DIR}/downloaded)
execute_process(COMMAND ${SHA256SUM} ${name} WORKING_DIRECTORY ${WORK_DIR}/downloaded
                OUTPUT_VARIABLE printed COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK_DIR}/downloaded/${name}.sha256 written)
set(failures "")
if(NOT written STREQUAL printed)
    string(APPEND failures "\n  it holds \"${written}\", sha256sum prints \"${printed}\"")
endif()

# Each row: what the download holds besides the sum file | whether the
# check passes.
set(rows
    "the tarball's bytes|passes"
    "other bytes|fails")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" row "${row}")
    set(contents "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    file(WRITE ${WORK_DIR}/downloaded/${name} "${contents}\n")
    brimwell_outcome(outcome output COMMAND ${SHA256SUM} -c ${name}.sha256
                     WORKING_DIRECTORY ${WORK_DIR}/downloaded)
    if(NOT outcome STREQUAL expected)
        file(READ ${WORK_DIR}/downloaded/${name}.sha256 sums)
        string(APPEND failures "\n  holding \"${contents}\", `sha256sum -c` ${outcome}:\n"
                               "${sums}${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the sum file is wrong:${failures}")
endif()
