# The compiling of a catalog (po/catalog.cmake), run on a scratch
# translation of one message that a row keeps or breaks: the suite's own
# catalogs show it only translations that are right.  A catalog must be
# written exactly where it passes.
#
#   cmake -DSOURCE_DIR=... -DMSGFMT=... -DWORK_DIR=... -P po_catalog.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(header "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n")
# Each row: the translation of "%s: unary operator expected\n" | whether
# it compiles.
set(rows
    "%s : opérateur unaire attendu\\n|passes"
    "opérateur unaire attendu\\n|fails"
    "%s : opérateur unaire attendu|fails")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" row "${row}")
    set(translation "${CMAKE_MATCH_1}")
    set(expected ${CMAKE_MATCH_2})
    file(REMOVE_RECURSE ${WORK_DIR})
    file(WRITE ${WORK_DIR}/xx.po "${header}#, c-format\n"
               "msgid \"%s: unary operator expected\\n\"\nmsgstr \"${translation}\"\n")
    set(catalog ${WORK_DIR}/locale/xx/LC_MESSAGES/brimwell.mo)
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DMSGFMT=${MSGFMT}
                     -DPO=${WORK_DIR}/xx.po -DMO=${catalog} -P ${SOURCE_DIR}/po/catalog.cmake)
    if(outcome STREQUAL "passes" AND NOT EXISTS ${catalog})
        set(outcome "passes, but writes no catalog,")
    elseif(outcome STREQUAL "fails" AND EXISTS ${catalog})
        set(outcome "fails, but leaves the catalog,")
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  \"${translation}\": it ${outcome}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "po/catalog.cmake is wrong:${failures}")
endif()
