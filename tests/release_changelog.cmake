# The check that debian/changelog's newest entry agrees with NEWS
# (cmake/release.cmake run as a script), run on scratch trees that hold
# only those two files: the suite's own tree shows it one pair, which
# agrees.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P release_changelog.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

# Each row: NEWS's newest heading | the changelog's newest entry: version,
# distribution, date | whether the check passes.  Older sections and
# entries follow, of another version and day, for a check that reads the
# wrong one.
set(rows
    "0.3.0 (2026-12-14)|0.3.0 unstable Mon, 14 Dec 2026 09:30:00 +0100|passes"
    "0.3.0 (2026-12-14)|0.3.0 unstable Tue, 15 Dec 2026 00:30:00 +0100|passes"
    "0.3.0 (2026-12-14)|0.3.0 unstable Mon, 14 Dec 2026 00:30:00 +0100|fails"
    "0.3.0 (2026-12-14)|0.3.0 unstable Tue, 15 Dec 2026 09:30:00 +0100|fails"
    "0.3.0 (2026-12-14)|0.2.0 unstable Mon, 14 Dec 2026 09:30:00 +0100|fails"
    "0.3.0 (2026-12-14)|0.3.0~dev unstable Mon, 14 Dec 2026 09:30:00 +0100|fails"
    "0.3.0 (2026-12-14)|0.3.0 UNRELEASED Mon, 14 Dec 2026 09:30:00 +0100|fails"
    "0.4.0 (unreleased)|0.4.0~dev UNRELEASED Tue, 15 Dec 2026 10:00:00 +0000|passes"
    "0.4.0 (unreleased)|0.4.0~dev unstable Tue, 15 Dec 2026 10:00:00 +0000|fails"
    "0.4.0 (unreleased)|0.4.0 UNRELEASED Tue, 15 Dec 2026 10:00:00 +0000|fails"
    "0.4.0 (unreleased)|0.3.0~dev UNRELEASED Tue, 15 Dec 2026 10:00:00 +0000|fails")

set(failures "")
set(tree ${WORK_DIR}/tree)
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^ ]*) ([^ ]*) ([^|]*)\\|(.*)$" row "${row}")
    set(heading "${CMAKE_MATCH_1}")
    set(version ${CMAKE_MATCH_2})
    set(distribution ${CMAKE_MATCH_3})
    set(date "${CMAKE_MATCH_4}")
    set(expected ${CMAKE_MATCH_5})
    brimwell_write_news(${tree}/NEWS "${heading}" "0.2.0 (2026-06-01)")
    file(WRITE ${tree}/debian/changelog
         "brimwell (${version}) ${distribution}; urgency=medium\n\n  * Changes.\n\n"
         " -- brimwell authors <brimwell@example.org>  ${date}\n\n"
         "brimwell (0.2.0) unstable; urgency=medium\n\n  * Changes.\n\n"
         " -- brimwell authors <brimwell@example.org>  Mon, 01 Jun 2026 12:00:00 +0000\n")
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree}
                     -P ${SOURCE_DIR}/cmake/release.cmake)
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  NEWS ${heading}, changelog ${version} ${distribution} "
                               "${date}: it ${outcome}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the changelog check is wrong:${failures}")
endif()
