# The two checks of the manual's translations, run on a scratch tree with
# a page of two paragraphs, this tree's po/man/po4a.cfg and tidy.pl, and a
# template that the check of the template has just made: the suite's own
# tree shows each of them only a current template and complete
# translations.
#
# CHECK=template: po/man/template.cmake, after one change a row names to
#   the page, the template or po4a.cfg.
# CHECK=translate: po/man/translate.cmake, which makes the pages, on a
#   translation (English, from msgen) that a row leaves complete or
#   changes: a page must be written exactly where the check passes.
#
#   cmake -DCHECK=template|translate -DSOURCE_DIR=... -DWORK_DIR=... -DPO4A=...
#         -DPERL=... -DMSGEN=... -P man_po.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(tree ${WORK_DIR}/tree)
set(template ${tree}/po/man/brimwell.1.pot)
set(translation ${tree}/po/man/xx.po)
# Each row: a file of the scratch tree | a regular expression | what
# replaces it there | whether the check passes.
if(CHECK STREQUAL "template")
    set(rows
        "|||passes"
        "doc/brimwell.1.in|second paragraph|second paragraph, reworded|fails"
        "doc/brimwell.1.in|(The first paragraph\\.)|\\1\n.PP\nA new one.|fails"
        "po/man/brimwell.1.pot|POT-Creation-Date: [^\\\\]*|POT-Creation-Date: 2000-01-01 00:00+0000|passes"
        "po/man/brimwell.1.pot|msgid \"The first paragraph\\.\"|msgid \"The old first paragraph.\"|fails"
        "po/man/po4a.cfg|--porefs file|--porefs full|fails")
elseif(CHECK STREQUAL "translate")
    set(rows
        "|||passes"
        "po/man/xx.po|msgstr \"The second paragraph\\.\"|msgstr \"\"|fails"
        "po/man/xx.po|(msgid \"The second paragraph\\.\")|#, fuzzy\n\\1|fails"
        "po/man/xx.po|msgid \"The second paragraph\\.\"\nmsgstr \"The second paragraph\\.\"\n||fails"
        "po/man/xx.po|msgstr \"The first paragraph\\.\"|msgstr The first paragraph.|fails")
else()
    message(FATAL_ERROR "CHECK must be template or translate, not '${CHECK}'")
endif()

# check(): the row's check on the scratch tree.
function(check)
    if(CHECK STREQUAL "template")
        set(arguments -DPO4A=${PO4A} -DSOURCE_DIR=${tree} -DWORK_DIR=${WORK_DIR}/template
                      -DLANGUAGES=xx -DVERSION=1.0.0 -P ${SOURCE_DIR}/po/man/template.cmake)
    else()
        set(arguments -DPO4A=${PO4A} -DPERL=${PERL} -DSOURCE_DIR=${tree}
                      -DWORK_DIR=${WORK_DIR}/po4a -DOUTPUT_DIR=${WORK_DIR}/man
                      -DLANGUAGES=xx -DVERSION=1.0.0 -DBRIMWELL_VERSION=1.0.0
                      -DBRIMWELL_RELEASE_DATE=2000-01-01 -DBRIMWELL_LOCALEDIR=/usr/share/locale
                      -P ${SOURCE_DIR}/po/man/translate.cmake)
    endif()
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} ${arguments})
    set(outcome ${outcome} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|(.*)$" row "${row}")
    set(path "${CMAKE_MATCH_1}")
    set(pattern "${CMAKE_MATCH_2}")
    set(replacement "${CMAKE_MATCH_3}")
    set(expected ${CMAKE_MATCH_4})
    file(REMOVE_RECURSE ${WORK_DIR})
    file(WRITE ${tree}/doc/brimwell.1.in [[
.TH BRIMWELL 1 @BRIMWELL_RELEASE_DATE@ "brimwell @BRIMWELL_VERSION@"
.SH NAME
brimwell \- a page of two paragraphs
.SH DESCRIPTION
The first paragraph.
.PP
The second paragraph.
]])
    file(COPY ${SOURCE_DIR}/po/man/po4a.cfg ${SOURCE_DIR}/po/man/tidy.pl
         DESTINATION ${tree}/po/man)
    # The check of the template refuses an empty one, and leaves the
    # template it made, with an untranslated xx.po, in its folder.
    file(TOUCH ${template})
    set(kept_check ${CHECK})
    set(CHECK template)
    check()
    set(CHECK ${kept_check})
    if(NOT outcome STREQUAL "fails" OR NOT EXISTS ${WORK_DIR}/template/po/man/brimwell.1.pot)
        message(FATAL_ERROR "po/man/template.cmake took an empty template (it ${outcome}):\n"
                            "${output}")
    endif()
    file(COPY_FILE ${WORK_DIR}/template/po/man/brimwell.1.pot ${template})
    execute_process(COMMAND ${MSGEN} --output-file=${translation} ${template}
                    RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "msgen failed (status ${status}): ${error}")
    endif()
    if(path)
        file(READ ${tree}/${path} text)
        string(REGEX REPLACE "${pattern}" "${replacement}" changed "${text}")
        if(changed STREQUAL text)
            message(FATAL_ERROR "${pattern} matches nothing in ${path}")
        endif()
        file(WRITE ${tree}/${path} "${changed}")
    endif()
    check()
    set(page ${WORK_DIR}/man/xx/man1/brimwell.1)
    if(CHECK STREQUAL "translate" AND outcome STREQUAL "passes" AND NOT EXISTS ${page})
        set(outcome "passes, but writes no page,")
    elseif(CHECK STREQUAL "translate" AND outcome STREQUAL "fails" AND EXISTS ${page})
        set(outcome "fails, but writes the page,")
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  ${path}: \"${pattern}\" becoming \"${replacement}\": "
                               "it ${outcome}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the check is wrong:${failures}")
endif()
