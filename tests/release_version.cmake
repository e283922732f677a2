# What cmake/release.cmake, included at configure time, makes of NEWS: the
# version of the manual page, the tarball and the package, and the manual
# page's date.  Run on scratch projects of one version, whose NEWS a row
# gives: the suite's own tree shows it one NEWS, and the tests that read
# the version take it from the same variable.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P release_version.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(project ${WORK_DIR}/project)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(brimwell VERSION 0.4.0 LANGUAGES NONE)
include(${SOURCE_DIR}/cmake/release.cmake)
message(STATUS \"version \${BRIMWELL_VERSION} of \${BRIMWELL_RELEASE_DATE}\")
")

# Each row: NEWS's section headings, newest first, joined by "/" | the
# version and the date, or "fails" where the configure must fail.
set(rows
    "0.4.0 (unreleased)/0.3.0 (2026-12-14)/0.2.0 (2026-06-01)|0.4.0~dev 2026-12-14"
    "0.4.0 (2027-02-01)/0.3.0 (2026-12-14)|0.4.0 2027-02-01"
    "0.4.0 (unreleased)|fails"
    "0.5.0 (unreleased)/0.4.0 (2027-02-01)|fails"
    "0.3.0 (2026-12-14)|fails"
    "0.4.0-rc1 (2027-02-01)/0.4.0 (unreleased)/0.3.0 (2026-12-14)|fails"
    "0.4.0 (2027-2-1)/0.4.0 (unreleased)/0.3.0 (2026-12-14)|fails")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" row "${row}")
    string(REPLACE "/" ";" headings "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    brimwell_write_news(${project}/NEWS ${headings})
    file(REMOVE_RECURSE ${WORK_DIR}/build)
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -S ${project}
                     -B ${WORK_DIR}/build)
    set(made fails)
    if(outcome STREQUAL "passes" AND output MATCHES "-- version ([^ ]*) of ([^\n]*)\n")
        set(made "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    endif()
    if(NOT made STREQUAL expected)
        string(APPEND failures "\n  NEWS ${headings}: \"${made}\", not \"${expected}\"\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "release.cmake makes a wrong version or date:${failures}")
endif()
