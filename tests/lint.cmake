# The check that a formatter stays silent on the manual page
# (doc/lint.cmake), run on commands that complain in each way it must
# notice, and on mandoc and man with a page that has an unknown macro:
# the suite's own pages are clean, and show it only silence.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DMANDOC=... -DMAN=... -P lint.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/faulty.1 ".TH X 1 2000-01-01\n.SH NAME\nx \\- y\n.BOGUS z\n")
# A tool that complains on standard error and still exits with status 0.
file(WRITE ${WORK_DIR}/complain.cmake "message(\"a complaint\")\n")

# Each row: the command, its words apart by "," | whether standard output
# counts as a complaint (QUIET_OUTPUT) | whether the check passes.  A
# formatter that was not found skips.
set(cmake ${CMAKE_COMMAND})
set(rows
    "${cmake},-E,true|ON|passes"
    "${cmake},-E,false|OFF|fails"
    "${cmake},-E,echo,a report|ON|fails"
    "${cmake},-E,echo,the rendered page|OFF|passes"
    "${cmake},-P,${WORK_DIR}/complain.cmake|OFF|fails"
    "MANDOC-NOTFOUND,-T,lint|ON|skips"
    "${WORK_DIR}/no-such-tool|OFF|skips")
# The formatters themselves, where they are installed.
if(MANDOC)
    list(APPEND rows "${MANDOC},-T,lint,${WORK_DIR}/faulty.1|ON|fails")
endif()
if(MAN)
    list(APPEND rows "${MAN},--warnings=w,-l,${WORK_DIR}/faulty.1|OFF|fails")
endif()

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" row "${row}")
    # Escaped, so that brimwell_outcome() passes the list as one argument.
    string(REPLACE "," "\\;" command "${CMAKE_MATCH_1}")
    set(quiet ${CMAKE_MATCH_2})
    set(expected ${CMAKE_MATCH_3})
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${command}"
                     -DQUIET_OUTPUT=${quiet} -P ${SOURCE_DIR}/doc/lint.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  ${command} (QUIET_OUTPUT=${quiet}): it ${outcome}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the check of the formatters is wrong:${failures}")
endif()
