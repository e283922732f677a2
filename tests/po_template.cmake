# The check that po/brimwell.pot is current (po/template.cmake, MODE
# check), run on a scratch tree whose template update has just written,
# then changed in one way a row names: the suite's own tree shows it only
# a current template.
#
#   cmake -DSOURCE_DIR=... -DXGETTEXT=... -DWORK_DIR=... -P po_template.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(tree ${WORK_DIR}/tree)
# template(MODE): po/template.cmake in MODE on the scratch tree.
function(template mode)
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DMODE=${mode}
                     -DXGETTEXT=${XGETTEXT} -DSOURCE_DIR=${tree}
                     -DWORK_DIR=${WORK_DIR}/work -DVERSION=1.0.0
                     -P ${SOURCE_DIR}/po/template.cmake)
    set(outcome ${outcome} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

# Each row: a file of the scratch tree | what it is written to hold after
# the template was made | whether the check passes.
set(rows
    "||passes"
    "src/eval/plain.cpp|int plain = 0|passes"
    "src/entry/main.cpp|auto m = N_(\"first message, reworded\")|fails"
    "src/entry/main.cpp|/* TRANSLATORS: a note. */ auto m = N_(\"first message\")|fails"
    "src/eval/unlisted.cpp|auto u = N_(\"unlisted\")|fails"
    "src/eval/unlisted.h|auto u = N_(\"unlisted\")|fails")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" row "${row}")
    set(path "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    set(expected ${CMAKE_MATCH_3})
    file(REMOVE_RECURSE ${tree})
    file(WRITE ${tree}/src/entry/main.cpp "auto m = N_(\"first message\")\n")
    file(WRITE ${tree}/po/POTFILES.in "# Files with marked messages.\nsrc/entry/main.cpp\n")
    template(update)
    if(NOT outcome STREQUAL "passes" OR NOT EXISTS ${tree}/po/brimwell.pot)
        message(FATAL_ERROR "po/template.cmake made no template:\n${output}")
    endif()
    if(path)
        file(WRITE ${tree}/${path} "${text}\n")
    endif()
    template(check)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  ${path} holding \"${text}\": it ${outcome}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the check of the template is wrong:${failures}")
endif()
