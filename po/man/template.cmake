# Fails when po/man/brimwell.1.pot is not what po4a makes of the English
# page, doc/brimwell.1.in, with po/man/po4a.cfg: after a change to the page
# that the template, and with it the translations, did not follow.
#
#   cmake -DPO4A=... -DSOURCE_DIR=... -DWORK_DIR=... "-DLANGUAGES=de fr"
#         -DVERSION=... -P template.cmake
#
# po4a runs on a copy in WORK_DIR, since it also merges the template into
# the PO files; the template's creation date does not count.  --force:
# without it po4a keeps a template newer than the page and po4a.cfg, and
# one whose entries differ from the page's in their references alone.
cmake_minimum_required(VERSION 3.25)

foreach(variable PO4A SOURCE_DIR WORK_DIR LANGUAGES VERSION)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "template.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/doc" "${WORK_DIR}/po/man")
file(COPY "${SOURCE_DIR}/doc/brimwell.1.in" DESTINATION "${WORK_DIR}/doc")
file(GLOB translations "${SOURCE_DIR}/po/man/*.po")
file(COPY "${SOURCE_DIR}/po/man/po4a.cfg" "${SOURCE_DIR}/po/man/brimwell.1.pot" ${translations}
     DESTINATION "${WORK_DIR}/po/man")
execute_process(
    COMMAND "${PO4A}" --force --no-translations --variable "langs=${LANGUAGES}"
            --variable "version=${VERSION}" --variable "out=${WORK_DIR}/unused"
            po/man/po4a.cfg
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "po4a failed (status ${status}):\n${out}")
endif()

set(committed "${SOURCE_DIR}/po/man/brimwell.1.pot")
set(fresh "${WORK_DIR}/po/man/brimwell.1.pot")
foreach(template committed fresh)
    file(READ "${${template}}" text)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" ${template}_text "${text}")
endforeach()
if(NOT committed_text STREQUAL fresh_text)
    find_program(DIFF diff)
    if(DIFF)
        execute_process(COMMAND "${DIFF}" -u "${committed}" "${fresh}")
    endif()
    message(FATAL_ERROR "po/man/brimwell.1.pot is out of date: build the target "
                        "brimwell_man_po, translate what changed in po/man/*.po "
                        "and commit them")
endif()
