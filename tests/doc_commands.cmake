# The test of the documents' commands (doc/run-commands), run on a scratch
# clone whose README.md holds one block a row: the suite's own documents
# show it only commands that do what their text says.
#
#   cmake -DSOURCE_DIR=... -DPYTHON3=... -DGIT=... -DWORK_DIR=... -P doc_commands.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(ENV{GIT_CONFIG_NOSYSTEM} 1)
set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
set(repo ${WORK_DIR}/repo)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${repo}/README.md "Nothing yet.\n")
execute_process(COMMAND ${GIT} -C ${repo} init -q
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GIT} -C ${repo} -c user.name=tests -c user.email=tests@example.org
                        commit -q --allow-empty -m start
                COMMAND_ERROR_IS_FATAL ANY)

# Each row: the block README.md shows, its lines joined by "/" | whether
# the documents' test passes.
set(rows
    "```console/$ printf 'a\\nb\\nc\\n'/a/.../c/```|passes"
    "```console/$ echo one/two/```|fails"
    "```sh/false/```|fails"
    "```sh/false  # exit status: 1/```|passes"
    "```sh/true  # exit status: 1/```|fails"
    "```sh/true  # exit-status: 0/```|fails"
    "```console/$ (exit 3) || echo $?/3/```|passes"
    "```console/$ (exit 3) || echo $?/0/```|fails"
    "```sh/(exit 3) || echo $?/```|fails")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^(.*)\\|([a-z]+)$" row "${row}")
    string(REPLACE "/" "\n" block "${CMAKE_MATCH_1}")
    set(expected ${CMAKE_MATCH_2})
    file(WRITE ${repo}/README.md "Text.\n\n${block}\n")
    file(REMOVE_RECURSE ${WORK_DIR}/run)
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -E env
                     --unset=BRIMWELL_RUNNING_DOC_COMMANDS
                     ${PYTHON3} ${SOURCE_DIR}/doc/run-commands ${repo} ${WORK_DIR}/run)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  with the block\n${block}\n  it ${outcome}:\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the test of the documents' commands is wrong:${failures}")
endif()
