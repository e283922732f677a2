# Checks that the Debian package DEB holds exactly the files that
# debian/package-contents of the tree SOURCE_DIR lists, with their modes
# and owners: one catalog for each language of po/LINGUAS and one
# translated manual page for each of po/man/LINGUAS, one licence (the
# copyright), and nothing else.  It reads the package with dpkg-deb -c,
# and says SKIPPED where DPKG_DEB is empty, or with CI set fails
# (skip.cmake); a dpkg-deb that fails fails the check.  .ci/run runs it
# on the package it builds, the suite's
# package.contents_check_refuses_each_difference on scratch packages.
#
#   cmake -DSOURCE_DIR=... -DDPKG_DEB=... -DDEB=... -P cmake/package_contents.cmake
if(NOT DPKG_DEB)
    include(${CMAKE_CURRENT_LIST_DIR}/skip.cmake)
    brimwell_skip("no dpkg-deb here to list ${DEB} with")
    return()
endif()

# lines(FILE VARIABLE): the lines of FILE that are neither empty nor
# comments.
function(lines file variable)
    file(STRINGS ${file} found REGEX "^[^#]")
    set(${variable} "${found}" PARENT_SCOPE)
endfunction()

lines(${SOURCE_DIR}/debian/package-contents listed)
set(expected "")
foreach(line IN LISTS listed)
    if(line MATCHES "@(po(/man)?/LINGUAS)@")
        lines(${SOURCE_DIR}/${CMAKE_MATCH_1} languages)
        foreach(language IN LISTS languages)
            string(REPLACE "@${CMAKE_MATCH_1}@" "${language}" file "${line}")
            list(APPEND expected "${file}")
        endforeach()
    else()
        list(APPEND expected "${line}")
    endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -c ${DEB} RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -c ${DEB} failed (${status}): ${error}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(held "")
foreach(line IN LISTS listing)
    if(NOT line MATCHES "^([^ ]+) ([^ ]+) +[0-9]+ [0-9-]+ [0-9:]+ (.*)$")
        message(FATAL_ERROR "dpkg-deb -c lists a line of no known form: ${line}")
    endif()
    set(file "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
    if(NOT file MATCHES "^d")
        list(APPEND held "${file}")
    endif()
endforeach()

set(extra ${held})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${held})
if(extra OR missing)
    list(JOIN extra "\n  " extra)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${DEB} holds what debian/package-contents does not list:\n  "
                        "${extra}\nand lacks:\n  ${missing}")
endif()
