# Installs the build into a scratch DESTDIR and checks the result:
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DDESTDIR=... -DPREFIX=...
#         -DLOCALEDIR=... -DVERSION=... -DNLS=ON|OFF -DMAN_TRANSLATIONS=ON|OFF
#         -P install_check.cmake
#
# Exactly the program, one catalog per language of po/LINGUAS and one
# translated manual page per language of po/man/LINGUAS (neither when NLS
# is off, no page where po4a was missing), the manual page and the licence, README and NEWS must be
# installed, each a copy of what the build made or of the source; the
# program must look for catalogs in the directory they were installed to,
# and every manual page must name the version, the day of the newest
# release in NEWS and that directory.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${DESTDIR}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
            ${CMAKE_COMMAND} --install ${BUILD_DIR}
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with status ${status}")
endif()

set(root "${DESTDIR}${PREFIX}")
set(expected "bin/brimwell" "share/man/man1/brimwell.1")
set(originals "${BUILD_DIR}/brimwell" "${BUILD_DIR}/doc/brimwell.1")
foreach(document IN ITEMS LICENSE README.md NEWS)
    list(APPEND expected "share/doc/brimwell/${document}")
    list(APPEND originals "${SOURCE_DIR}/${document}")
endforeach()
# What the build made for each language: catalogs and manual pages.
set(catalogs "")
set(translated_pages "")
if(NLS)
    file(STRINGS "${SOURCE_DIR}/po/LINGUAS" languages REGEX "^[^#]")
    list(TRANSFORM languages REPLACE "(.+)" "share/locale/\\1/LC_MESSAGES/brimwell.mo"
         OUTPUT_VARIABLE catalogs)
endif()
if(NLS AND MAN_TRANSLATIONS)
    file(STRINGS "${SOURCE_DIR}/po/man/LINGUAS" languages REGEX "^[^#]")
    list(TRANSFORM languages REPLACE "(.+)" "share/man/\\1/man1/brimwell.1"
         OUTPUT_VARIABLE translated_pages)
endif()
foreach(file IN LISTS catalogs translated_pages)
    list(APPEND expected "${file}")
    list(APPEND originals "${BUILD_DIR}/${file}")
endforeach()
set(pages "share/man/man1/brimwell.1" ${translated_pages})

# Nothing missing, nothing extra, nothing outside the prefix.
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${DESTDIR}" "${DESTDIR}/*")
string(REGEX REPLACE "^/+" "" relative_prefix "${PREFIX}")
set(wanted "")
foreach(file IN LISTS expected)
    list(APPEND wanted "${relative_prefix}/${file}")
endforeach()
list(SORT installed)
list(SORT wanted)
if(NOT installed STREQUAL wanted)
    message(FATAL_ERROR "installed files:\n  ${installed}\nexpected:\n  ${wanted}")
endif()

foreach(file original IN ZIP_LISTS expected originals)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${root}/${file}" "${original}"
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${root}/${file} is no copy of ${original}")
    endif()
endforeach()

# Every page is dated by the newest release of NEWS, the first heading
# with a day, whatever day it is built.
file(STRINGS "${SOURCE_DIR}/NEWS" release
     REGEX "^[0-9]+\\.[0-9]+\\.[0-9]+ \\([0-9]+-[0-9]+-[0-9]+\\)$" LIMIT_COUNT 1)
string(REGEX REPLACE "^.* \\((.*)\\)$" "\\1" day "${release}")
if(NOT day)
    message(FATAL_ERROR "NEWS dates no release")
endif()
foreach(page IN LISTS pages)
    file(STRINGS "${root}/${page}" title REGEX "^\\.TH " LIMIT_COUNT 1)
    if(NOT title MATCHES "^\\.TH BRIMWELL 1 ${day} \"brimwell ${VERSION}\" ")
        message(FATAL_ERROR "${page}'s title line does not name version ${VERSION} "
                            "and ${day}, the day of NEWS's newest release: ${title}")
    endif()
    # po4a writes the entry as an inline font change.
    file(STRINGS "${root}/${page}" catalogs_line
         REGEX "^(\\.I |\\\\fI).*/LC_MESSAGES/brimwell\\.mo(\\\\fP)?$")
    string(REGEX REPLACE "^\\.I |^\\\\fI|\\\\fP$" "" catalogs "${catalogs_line}")
    if(NOT catalogs STREQUAL "${LOCALEDIR}/*/LC_MESSAGES/brimwell.mo")
        message(FATAL_ERROR "${page}'s FILES names \"${catalogs_line}\", "
                            "not the catalogs in ${LOCALEDIR}")
    endif()
endforeach()

if(NOT LOCALEDIR STREQUAL "${PREFIX}/share/locale")
    message(FATAL_ERROR "the program looks for catalogs in ${LOCALEDIR}, "
                        "but they are installed in ${PREFIX}/share/locale")
endif()
file(STRINGS "${root}/bin/brimwell" paths REGEX "/share/locale")
if(NLS AND NOT LOCALEDIR IN_LIST paths)
    message(FATAL_ERROR "${LOCALEDIR} is not bound in the installed program")
endif()

# The installed program runs: a non-empty operand is true, an empty one false.
# A build for another processor runs it under its emulator (tests/CMakeLists.txt).
file(STRINGS "${BUILD_DIR}/emulator" emulator)
execute_process(COMMAND ${emulator} "${root}/bin/brimwell" x RESULT_VARIABLE true_status)
execute_process(COMMAND ${emulator} "${root}/bin/brimwell" "" RESULT_VARIABLE false_status)
if(NOT true_status EQUAL 0 OR NOT false_status EQUAL 1)
    message(FATAL_ERROR "installed program answered ${true_status} and ${false_status}, not 0 and 1")
endif()
