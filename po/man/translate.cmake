# Makes the manual page in each language from doc/brimwell.1.in and
# po/man/LL.po, and fills in its placeholders as the build does for the
# English page:
#
#   cmake -DPO4A=... -DPERL=... -DSOURCE_DIR=... -DWORK_DIR=... -DOUTPUT_DIR=...
#         "-DLANGUAGES=de fr" -DVERSION=... -DBRIMWELL_VERSION=...
#         -DBRIMWELL_RELEASE_DATE=... -DBRIMWELL_LOCALEDIR=... -P translate.cmake
#
# Writes OUTPUT_DIR/LL/man1/brimwell.1.  po4a leaves out a translation that is
# below 100 % (a fuzzy entry counts as untranslated) but still exits with
# status 0, so a page that it did not write fails the build here.
cmake_minimum_required(VERSION 3.25)

foreach(variable PO4A PERL SOURCE_DIR WORK_DIR OUTPUT_DIR LANGUAGES VERSION
                 BRIMWELL_VERSION BRIMWELL_RELEASE_DATE BRIMWELL_LOCALEDIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "translate.cmake needs -D${variable}=...")
    endif()
endforeach()

set(work "${WORK_DIR}")
file(REMOVE_RECURSE "${work}")
# --no-update: the build reads the PO files and never rewrites them.
execute_process(
    COMMAND "${PO4A}" --no-update --srcdir "${SOURCE_DIR}"
            --variable "langs=${LANGUAGES}" --variable "version=${VERSION}"
            --variable "out=${work}" "${SOURCE_DIR}/po/man/po4a.cfg"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "po4a failed (status ${status}):\n${out}")
endif()

separate_arguments(LANGUAGES)
foreach(language IN LISTS LANGUAGES)
    set(translated "${work}/${language}/brimwell.1.in")
    if(NOT EXISTS "${translated}")
        message(FATAL_ERROR "The ${language} manual page is not complete, so po4a "
                            "did not write it:\n${out}"
                            "Translate every entry of po/man/${language}.po and "
                            "leave none fuzzy.")
    endif()
    execute_process(COMMAND "${PERL}" "${SOURCE_DIR}/po/man/tidy.pl"
                    INPUT_FILE "${translated}" OUTPUT_FILE "${translated}.tidy"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "tidy.pl failed on the ${language} page")
    endif()
    configure_file("${translated}.tidy" "${OUTPUT_DIR}/${language}/man1/brimwell.1" @ONLY)
endforeach()
