# The check of what the Debian package holds (cmake/package_contents.cmake),
# run on packages that dpkg-deb -b makes here from scratch trees, against a
# scratch debian/package-contents and language lists of its own: the right
# package, and packages with a file too many, a translation missing, a
# second licence or a wrong mode.
#
#   cmake -DSOURCE_DIR=... -DDPKG_DEB=... -DWORK_DIR=... -P package_contents.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

if(NOT DPKG_DEB)
    message(STATUS "SKIPPED: no dpkg-deb here to make the scratch packages with")
    return()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
set(tree ${WORK_DIR}/source)
file(WRITE ${tree}/debian/package-contents "# comment
-rwxr-xr-x root/root ./usr/bin/brimwell
-rw-r--r-- root/root ./usr/share/doc/brimwell/copyright
-rw-r--r-- root/root ./usr/share/locale/@po/LINGUAS@/LC_MESSAGES/brimwell.mo
-rw-r--r-- root/root ./usr/share/man/@po/man/LINGUAS@/man1/brimwell.1.gz
")
file(WRITE ${tree}/po/LINGUAS "# comment\nde\nfr\n")
file(WRITE ${tree}/po/man/LINGUAS "fr\n")

set(program usr/bin/brimwell)
set(files usr/share/doc/brimwell/copyright usr/share/locale/de/LC_MESSAGES/brimwell.mo
          usr/share/locale/fr/LC_MESSAGES/brimwell.mo usr/share/man/fr/man1/brimwell.1.gz)
# Each row: the package's name | what it holds besides the files above,
# "-FILE" for one left out, "+FILE" for one more, "0775" for the program
# in that mode | what the check does: passes, or fails naming a file.
set(rows
    "right||passes"
    "extra|+usr/share/doc/brimwell/README|fails ./usr/share/doc/brimwell/README"
    "licence|+usr/share/doc/brimwell/LICENSE|fails ./usr/share/doc/brimwell/LICENSE"
    "catalog|-usr/share/locale/fr/LC_MESSAGES/brimwell.mo|fails ./usr/share/locale/fr/LC_MESSAGES/brimwell.mo"
    "page|-usr/share/man/fr/man1/brimwell.1.gz|fails ./usr/share/man/fr/man1/brimwell.1.gz"
    "language|+usr/share/locale/it/LC_MESSAGES/brimwell.mo|fails ./usr/share/locale/it/LC_MESSAGES/brimwell.mo"
    "copyright|-usr/share/doc/brimwell/copyright|fails ./usr/share/doc/brimwell/copyright"
    "mode|0775|fails ./usr/bin/brimwell")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([a-z]+) ?(.*)$" row "${row}")
    set(name ${CMAKE_MATCH_1})
    set(change "${CMAKE_MATCH_2}")
    set(expected ${CMAKE_MATCH_3})
    set(named "${CMAKE_MATCH_4}")
    set(root ${WORK_DIR}/${name})
    set(held ${files})
    set(mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
             WORLD_READ WORLD_EXECUTE)
    if(change MATCHES "^\\+(.*)")
        list(APPEND held ${CMAKE_MATCH_1})
    elseif(change MATCHES "^-(.*)")
        list(REMOVE_ITEM held ${CMAKE_MATCH_1})
    elseif(change STREQUAL "0775")
        list(APPEND mode GROUP_WRITE)
    endif()
    file(WRITE ${root}/${program} "program\n")
    file(CHMOD ${root}/${program} PERMISSIONS ${mode})
    foreach(file IN LISTS held)
        file(WRITE ${root}/${file} "${file}\n")
        file(CHMOD ${root}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
    file(WRITE ${root}/DEBIAN/control "Package: brimwell\nVersion: 1.0\nArchitecture: all\n"
                                      "Maintainer: tests <tests@example.org>\n"
                                      "Description: scratch package\n")
    brimwell_deb(${root} ${DPKG_DEB})
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree}
                     -DDPKG_DEB=${DPKG_DEB} -DDEB=${root}.deb
                     -P ${SOURCE_DIR}/cmake/package_contents.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  the package ${name} ${outcome}, but ${expected}:\n${output}")
    elseif(named AND NOT output MATCHES " ${named}\n")
        string(APPEND failures "\n  the package ${name} fails without naming ${named}:\n${output}")
    endif()
endforeach()

# A file that is no package, and no dpkg-deb: the check fails, or skips,
# but fails with CI set (CI=true, as .ci/run sets it; "false" is unset).
file(WRITE ${WORK_DIR}/broken.deb "no package\n")
set(tools "${DPKG_DEB}" "" "" "")
set(cis --unset=CI --unset=CI CI=true CI=false)
set(outcomes fails skips fails skips)
foreach(tool ci expected IN ZIP_LISTS tools cis outcomes)
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -E env ${ci}
                     ${CMAKE_COMMAND} -DSOURCE_DIR=${tree}
                     -DDPKG_DEB=${tool} -DDEB=${WORK_DIR}/broken.deb
                     -P ${SOURCE_DIR}/cmake/package_contents.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  on no package, with dpkg-deb \"${tool}\" and ${ci}, "
                               "the check ${outcome}, but ${expected}:\n${output}")
    endif()
endforeach()
if(failures)
    # What the check said is quoted, and must not make this test's skip.
    string(REPLACE "SKIPPED:" "(skipped)" failures "${failures}")
    message(FATAL_ERROR "the check of the package's files is wrong:${failures}")
endif()
