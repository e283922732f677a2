# The lint of the Debian package (cmake/package_lint.cmake), run on
# packages that dpkg-deb -b makes here from scratch trees, each holding a
# program that the native compiler builds here: the right package, with
# every protection, its manual page and its copyright, passes; one
# without the manual page (a lintian warning) or without the copyright
# (an error), or whose program lacks a protection that lintian does not
# look for, fails naming what was found.  Without lintian the lint skips,
# but fails with CI set.
#
#   cmake -DSOURCE_DIR=... -DLINTIAN=... -DHARDENING_CHECK=... -DDPKG_DEB=... -DDPKG=...
#         -DCXX=... -DWORK_DIR=... -P package_lint.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

foreach(tool IN ITEMS DPKG_DEB DPKG CXX)
    if(NOT ${tool})
        string(TOLOWER ${tool} tool)
        string(REPLACE "_" "-" tool ${tool})
        message(STATUS "SKIPPED: no ${tool} here to make the scratch packages with")
        return()
    endif()
endforeach()
# Without lintian or hardening-check, the lint's own answer, SKIPPED or
# with CI set a failure, is the test's.
if(NOT LINTIAN OR NOT HARDENING_CHECK)
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DDEB=scratch.deb
                     -DLINTIAN=${LINTIAN} -DHARDENING_CHECK=${HARDENING_CHECK}
                     -DDPKG_DEB=${DPKG_DEB} -P ${SOURCE_DIR}/cmake/package_lint.cmake)
    if(outcome STREQUAL "fails")
        message(FATAL_ERROR "${output}")
    endif()
    message(STATUS "${output}")
    return()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# A program with something for each protection to guard: a local array,
# a call that fortification checks, and library calls to bind.
file(WRITE ${WORK_DIR}/program.cpp [[
#include <cstdio>
#include <cstring>
int main(int argc, char **argv) {
    char line[64];
    std::snprintf(line, static_cast<std::size_t>(argc) * sizeof line, "%s", argv[0]);
    return static_cast<int>(std::strlen(line)) & 1;
}
]])
set(protected -O2 -fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2
              -fPIE -pie -Wl,-z,relro -Wl,-z,now -Wl,--as-needed -s)

set(program usr/bin/brimwell)
# What each document says, by its name.
set(brimwell.1.gz [[
.TH BRIMWELL 1
.SH NAME
brimwell \- scratch program
]])
set(changelog.gz [[
brimwell (1.0) unstable; urgency=medium

  * Scratch package.

 -- brimwell tests <tests@example.org>  Sun, 03 Jan 2027 12:00:00 +0000
]])
set(copyright [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

Files: *
Copyright: 2027 brimwell tests
License: MIT
 Permission is granted.
]])
set(files usr/share/man/man1/brimwell.1.gz usr/share/doc/brimwell/copyright
          usr/share/doc/brimwell/changelog.gz)
# Each row: the package's name | "-FILE" for one of the files above left
# out, or the program's flag after the protections' | what the lint does:
# passes, or fails naming what it found.
set(rows
    "right||passes"
    "manual|-usr/share/man/man1/brimwell.1.gz|fails no-manual-page"
    "copyright|-usr/share/doc/brimwell/copyright|fails no-copyright-file"
    "stack|-fno-stack-protector|fails Stack protected: no"
    "binding|-Wl,-z,lazy|fails Immediate binding: no")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([a-z]+) ?(.*)$" row "${row}")
    set(name ${CMAKE_MATCH_1})
    set(change "${CMAKE_MATCH_2}")
    set(expected ${CMAKE_MATCH_3})
    set(named "${CMAKE_MATCH_4}")
    set(root ${WORK_DIR}/${name})
    set(flags ${protected})
    set(held ${files})
    if(change MATCHES "^-(usr/.*)")
        list(REMOVE_ITEM held ${CMAKE_MATCH_1})
    elseif(change)
        list(APPEND flags ${change})
    endif()
    file(MAKE_DIRECTORY ${root}/usr/bin)
    execute_process(COMMAND ${CXX} ${flags} ${WORK_DIR}/program.cpp -o ${root}/${program}
                    ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${CXX} ${flags}: ${error}")
    endif()
    file(CHMOD ${root}/${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    # The documents, gzip -n as debhelper compresses them.
    foreach(file IN LISTS held)
        get_filename_component(document ${file} NAME)
        file(WRITE ${root}/${file} "${${document}}")
        if(file MATCHES "\\.gz$")
            file(RENAME ${root}/${file} ${root}/${file}.in)
            execute_process(COMMAND gzip -9nc ${root}/${file}.in OUTPUT_FILE ${root}/${file}
                            COMMAND_ERROR_IS_FATAL ANY)
            file(REMOVE ${root}/${file}.in)
        endif()
        file(CHMOD ${root}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
    file(WRITE ${root}/DEBIAN/control "Package: brimwell\nVersion: 1.0\n"
                                      "Architecture: ${architecture}\n"
                                      "Maintainer: brimwell tests <tests@example.org>\n"
                                      "Depends: libc6\nSection: utils\nPriority: optional\n"
                                      "Description: scratch package for the lint\n"
                                      " A package that the suite makes to lint.\n")
    brimwell_deb(${root} ${DPKG_DEB})
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DDEB=${root}.deb
                     -DLINTIAN=${LINTIAN} -DHARDENING_CHECK=${HARDENING_CHECK}
                     -DDPKG_DEB=${DPKG_DEB} -DWORK_DIR=${root}-lint
                     -P ${SOURCE_DIR}/cmake/package_lint.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  the package ${name} ${outcome}, but ${expected}:\n${output}")
    elseif(named AND NOT output MATCHES "${named}")
        string(APPEND failures "\n  the package ${name} fails without naming ${named}:\n${output}")
    endif()
endforeach()

# No lintian: the lint skips, but fails with CI set.
set(cis --unset=CI CI=true)
set(outcomes skips fails)
foreach(ci expected IN ZIP_LISTS cis outcomes)
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -E env ${ci}
                     ${CMAKE_COMMAND} -DDEB=${WORK_DIR}/right.deb -DLINTIAN=
                     -DHARDENING_CHECK=${HARDENING_CHECK} -DDPKG_DEB=${DPKG_DEB}
                     -DWORK_DIR=${WORK_DIR}/right-lint -P ${SOURCE_DIR}/cmake/package_lint.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  with no lintian and ${ci}, the lint ${outcome}, "
                               "but ${expected}:\n${output}")
    endif()
endforeach()
if(failures)
    # What the lint said is quoted, and must not make this test's skip.
    string(REPLACE "SKIPPED:" "(skipped)" failures "${failures}")
    message(FATAL_ERROR "the lint of the package is wrong:${failures}")
endif()
