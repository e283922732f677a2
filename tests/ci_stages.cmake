# .ci/run runs its stages, and the jobs beside them, through .ci/stages:
# a run must fail where a stage fails, where a job beside the stages
# fails and `collect` waits for it, and where a job was never collected,
# however it went, and name the stage or job in its table.  Each row is a
# scratch script that sources .ci/stages and runs its commands.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DBASH=... -P ci_stages.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
# Each row: the script's commands (^ between them) | the outcome | what
# the run's output must hold.
set(rows
    "stage one true^beside two true^collect two|passes|run: two ended"
    "stage one false^stage two true|fails|| one | FAILED |"
    "beside job false^stage one true^collect job|fails|| job | FAILED |"
    "beside job true^stage one true|fails|| job | NOT COLLECTED |"
    "beside job false^stage one true|fails|| job | NOT COLLECTED |")
set(failures "")
set(number 0)
foreach(row IN LISTS rows)
    math(EXPR number "${number} + 1")
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" _ "${row}")
    set(commands "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    set(wanted "${CMAKE_MATCH_3}")
    string(REPLACE "^" "\n" script "${commands}")
    file(WRITE ${WORK_DIR}/${number}.sh "set -euo pipefail
stage_logs=${WORK_DIR}/logs-${number}
. ${SOURCE_DIR}/.ci/stages
${script}
")
    brimwell_outcome(outcome output COMMAND ${BASH} ${WORK_DIR}/${number}.sh)
    string(FIND "${output}" "${wanted}" at)
    if(NOT outcome STREQUAL expected OR at EQUAL -1)
        string(REPLACE "^" "; " commands "${commands}")
        string(APPEND failures "\n  \"${commands}\": ${outcome}, not ${expected} "
                               "with \"${wanted}\":\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR ".ci/stages lets a run end as it should not:${failures}")
endif()
