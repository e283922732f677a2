# Runs a formatter over the manual page and fails on any complaint:
#
#   cmake "-DCOMMAND=tool;arg;..." [-DQUIET_OUTPUT=ON] -P lint.cmake
#
# Standard error must stay empty and the exit status must be 0; with
# QUIET_OUTPUT, standard output must stay empty too (a linter's report).
# A formatter that was not found at configure time skips the test, saying so.
cmake_minimum_required(VERSION 3.25)
list(GET COMMAND 0 tool)
if(NOT tool OR NOT EXISTS "${tool}")
    string(REGEX REPLACE "-NOTFOUND$" "" name "${tool}")
    string(TOLOWER "${name}" name)
    message("SKIPPED: ${name} is not installed")
    return()
endif()
execute_process(COMMAND ${COMMAND}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT QUIET_OUTPUT)
    set(out "")
endif()
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${COMMAND} complained (status ${status}):\n${out}${err}")
endif()
