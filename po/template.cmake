# Extracts the translatable messages into a fresh template and compares it
# with the committed po/brimwell.pot.
#
#   cmake -DMODE=update|check -DXGETTEXT=... -DSOURCE_DIR=... -DWORK_DIR=...
#         -DVERSION=... -P template.cmake
#
# update: writes po/brimwell.pot when its messages, comments or references
#         changed; a template that differs only in its creation date is left
#         alone, so that regenerating it does not make a change of its own.
# check:  fails when po/brimwell.pot is not what update would write, or when
#         a source file with marked messages is missing from POTFILES.in.
cmake_minimum_required(VERSION 3.25)

foreach(variable MODE XGETTEXT SOURCE_DIR WORK_DIR VERSION)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "template.cmake needs -D${variable}=...")
    endif()
endforeach()

set(committed "${SOURCE_DIR}/po/brimwell.pot")
set(fresh "${WORK_DIR}/brimwell.pot")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Every source file that marks a message must be listed, or its messages
# would silently be missing from the catalogs.
file(STRINGS "${SOURCE_DIR}/po/POTFILES.in" listed REGEX "^[^#]")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" marked REGEX "(^|[^A-Za-z0-9_])N_\\(\"")
    if(marked AND NOT source IN_LIST listed)
        message(FATAL_ERROR "${source} marks messages but is not in po/POTFILES.in")
    endif()
endforeach()

# File names without line numbers: moving code must not make the template
# out of date, only changing what translators see.
execute_process(
    COMMAND "${XGETTEXT}"
        --language=C++ --from-code=UTF-8
        --keyword=N_
        --add-comments=TRANSLATORS:
        --add-location=file
        --package-name=brimwell --package-version=${VERSION}
        --directory=${SOURCE_DIR} --files-from=${SOURCE_DIR}/po/POTFILES.in
        --output=${fresh}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "xgettext failed")
endif()

# The template without its creation date, which changes on every run.
function(read_dateless path out)
    set(text "")
    if(EXISTS "${path}")
        file(READ "${path}" text)
        string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

read_dateless("${committed}" old)
read_dateless("${fresh}" new)
if(old STREQUAL new)
    return()
endif()

if(MODE STREQUAL "update")
    file(COPY_FILE "${fresh}" "${committed}")
    message(STATUS "Updated po/brimwell.pot")
elseif(MODE STREQUAL "check")
    find_program(DIFF diff)
    if(DIFF)
        execute_process(COMMAND "${DIFF}" -u "${committed}" "${fresh}")
    endif()
    message(FATAL_ERROR "po/brimwell.pot is out of date: build the target "
                        "brimwell_pot and commit the new template")
else()
    message(FATAL_ERROR "MODE must be update or check, not '${MODE}'")
endif()
