# The newest section of NEWS says which state the tree is in.  A release is
# headed "VERSION (YYYY-MM-DD)", the day it was made; between releases the
# newest section is the next version's, headed "VERSION (unreleased)".
# Each heading is underlined with dashes.  doc/packaging.md says how the
# one changes into the other.
#
# Included, this file checks that VERSION is the project's version and sets
#   BRIMWELL_VERSION       VERSION for a release and VERSION~dev between
#                          releases: the manual page's, the tarball's and
#                          the package's version ("~" sorts it before
#                          VERSION itself in Debian's ordering);
#   BRIMWELL_RELEASE_DATE  the manual page's date: the release's day, or
#                          between releases that of the newest release,
#                          so that nothing is dated by hand or by the
#                          clock of the build.
#
# Run as a script, it checks the newest entry of debian/changelog, whose
# date is the time of every file in the package, against the same section:
# for a release, the same version, a distribution other than UNRELEASED
# and the same day in UTC; between releases, VERSION~dev and UNRELEASED.
#
#   cmake -DSOURCE_DIR=... -P cmake/release.cmake
#
# With CHECK=history it checks instead, in a clone with its history, that a
# release names one tree: when the newest section of NEWS at the commit
# HEAD is dated, HEAD holds exactly the files of the commit that dated it.
# Every tracked file counts, as the tarball (git archive) ships them all.
#
#   cmake -DSOURCE_DIR=... -DGIT=... -DCHECK=history -P cmake/release.cmake
#
# Between releases that check has no release to look at, and says SKIPPED.
# With CHECK=release it checks instead the commit that dated the newest
# release of HEAD's NEWS: made on the release's day in UTC, and
# changing NEWS and debian/changelog alone (doc/packaging.md says how a
# release is made).  Both need the history, and skip without it.

# brimwell_newest_section(TEXT PREFIX): from the text of NEWS, sets
# PREFIX_VERSION to the newest section's version, PREFIX_DAY to its day or
# to "unreleased", and PREFIX_RELEASED_VERSION and PREFIX_RELEASED_DAY to
# the version and day of the newest dated section ("" when there is none).
# The newest section is the first underlined heading, which must have one
# of the two forms: a heading of another form (a version with a suffix, a
# day of other digits) is no section to pass over.
function(brimwell_newest_section text prefix)
    set(form "([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]|unreleased)\\)")
    string(REGEX MATCHALL "(^|\n)[^\n]*\n-+\n" headings "${text}")
    set(newest "")
    set(released_version "")
    set(released_day "")
    foreach(heading IN LISTS headings)
        string(REGEX REPLACE "^\n|\n-+\n$" "" heading "${heading}")
        if(NOT newest)
            set(newest "${heading}")
        endif()
        if(NOT released_day AND heading MATCHES "^${form}$"
           AND NOT CMAKE_MATCH_2 STREQUAL "unreleased")
            set(released_version ${CMAKE_MATCH_1})
            set(released_day ${CMAKE_MATCH_2})
        endif()
    endforeach()
    if(NOT newest MATCHES "^${form}$")
        message(FATAL_ERROR "NEWS's newest section is headed \"${newest}\", not "
                            "\"VERSION (YYYY-MM-DD)\" or \"VERSION (unreleased)\"")
    endif()
    set(${prefix}_VERSION ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(${prefix}_DAY ${CMAKE_MATCH_2} PARENT_SCOPE)
    set(${prefix}_RELEASED_VERSION "${released_version}" PARENT_SCOPE)
    set(${prefix}_RELEASED_DAY "${released_day}" PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(SOURCE_DIR ${PROJECT_SOURCE_DIR})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOURCE_DIR}/NEWS)
endif()
file(READ ${SOURCE_DIR}/NEWS news)
brimwell_newest_section("${news}" newest)

if(NOT CMAKE_SCRIPT_MODE_FILE)
    if(NOT newest_VERSION VERSION_EQUAL PROJECT_VERSION)
        message(FATAL_ERROR "the newest section of NEWS is ${newest_VERSION}, "
                            "the project is ${PROJECT_VERSION}")
    endif()
    if(newest_DAY STREQUAL "unreleased")
        set(BRIMWELL_VERSION ${PROJECT_VERSION}~dev)
        set(BRIMWELL_RELEASE_DATE ${newest_RELEASED_DAY})
        if(NOT BRIMWELL_RELEASE_DATE)
            message(FATAL_ERROR "NEWS has no dated release to date the manual page by")
        endif()
    else()
        set(BRIMWELL_VERSION ${PROJECT_VERSION})
        set(BRIMWELL_RELEASE_DATE ${newest_DAY})
    endif()
    return()
endif()

if(CHECK STREQUAL "history" OR CHECK STREQUAL "release")
    # The tree must be a clone of its own, with its whole history: not an
    # unpacked tarball, nor one inside another project's clone.  git ends
    # with 128 where it finds no repository; a git that fails otherwise
    # fails the check.
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                            --is-shallow-repository
                    RESULT_VARIABLE status OUTPUT_VARIABLE answer ERROR_VARIABLE error
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 AND NOT status EQUAL 128)
        message(FATAL_ERROR "git rev-parse failed (${status}): ${error}")
    endif()
    file(REAL_PATH ${SOURCE_DIR} source)
    string(REPLACE "\n" ";" answer "${answer}")
    set(top "")
    if(status EQUAL 0)
        list(GET answer 0 top)
    endif()
    if(NOT top STREQUAL source)
        message(STATUS "SKIPPED: ${SOURCE_DIR} is no clone")
        return()
    endif()
    list(GET answer 1 shallow)
    if(shallow STREQUAL "true")
        message(STATUS "SKIPPED: a shallow clone lacks the commit that dated "
                       "the newest release (git fetch --unshallow)")
        return()
    endif()
    # run_git(VARIABLE ARGUMENTS...): git's output, trailing newline dropped.
    function(run_git variable)
        execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ${ARGN}
                        RESULT_VARIABLE status OUTPUT_VARIABLE output
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "git ${ARGN} failed")
        endif()
        set(${variable} "${output}" PARENT_SCOPE)
    endfunction()
    run_git(committed show HEAD:NEWS)
    brimwell_newest_section("${committed}\n" head)
    # A section is dated once, by the commit that added its heading: the
    # oldest one that changed how often NEWS holds it.  A heading that a
    # merge brought in by itself, or that a later commit wrote again,
    # dates no tree.
    # dating_commit(VERSION DAY): sets dating to that commit.
    function(dating_commit version day)
        set(heading "${version} (${day})")
        run_git(commits log --reverse --format=%H "-S${heading}" HEAD -- NEWS)
        if(NOT commits)
            message(FATAL_ERROR "no commit of HEAD's history adds NEWS's section ${heading}: "
                                "a merge dated it")
        endif()
        string(REPLACE "\n" ";" commits "${commits}")
        list(GET commits 0 first)
        set(dating ${first} PARENT_SCOPE)
        set(heading "${heading}" PARENT_SCOPE)
    endfunction()
    if(CHECK STREQUAL "history")
        if(head_DAY STREQUAL "unreleased")
            message(STATUS "SKIPPED: NEWS's newest section, ${head_VERSION}, is unreleased: "
                           "HEAD names no release")
            return()
        endif()
        dating_commit(${head_VERSION} ${head_DAY})
        run_git(changed diff --name-only ${dating} HEAD)
        if(changed)
            string(REPLACE "\n" "\n  " changed "${changed}")
            message(FATAL_ERROR
                "NEWS's newest section is release ${heading}, dated by commit "
                "${dating}, but HEAD has other contents than that commit:\n  ${changed}\n"
                "Begin the next version's unreleased section first (doc/packaging.md).")
        endif()
        return()
    endif()
    # CHECK=release: the commit of the newest release is one commit of its
    # own, made on its day, that changes NEWS and debian/changelog alone.
    if(NOT head_RELEASED_DAY)
        message(STATUS "SKIPPED: NEWS dates no release")
        return()
    endif()
    dating_commit(${head_RELEASED_VERSION} ${head_RELEASED_DAY})
    set(ENV{TZ} UTC0)
    run_git(committed_day show -s --format=%cd --date=format-local:%Y-%m-%d ${dating})
    run_git(changed diff --name-only ${dating}^ ${dating} -- . :!NEWS :!debian/changelog)
    set(wrong "")
    if(NOT committed_day STREQUAL head_RELEASED_DAY)
        string(APPEND wrong "\n  it was committed on ${committed_day} (in UTC)")
    endif()
    if(changed)
        string(REPLACE "\n" "\n    " changed "${changed}")
        string(APPEND wrong "\n  it changes besides NEWS and debian/changelog:\n    ${changed}")
    endif()
    if(wrong)
        message(FATAL_ERROR "the commit ${dating} that dates release ${heading} is not a "
                            "release's commit (doc/packaging.md):${wrong}")
    endif()
    return()
endif()

# The first entry of the changelog: "brimwell (VERSION) DISTRIBUTION; ..."
# up to its " -- MAINTAINER  DATE" line, the date in RFC 5322 form.
file(READ ${SOURCE_DIR}/debian/changelog changelog)
string(REGEX MATCH "^brimwell \\(([^)]*)\\) ([^;]*);[^\n]*\n" top "${changelog}")
set(entry_version "${CMAKE_MATCH_1}")
set(entry_distribution "${CMAKE_MATCH_2}")
string(REGEX MATCH "\n -- [^\n]*>  ([^\n]+)" trailer "${changelog}")
set(entry_date "${CMAKE_MATCH_1}")

if(newest_DAY STREQUAL "unreleased")
    if(NOT entry_version STREQUAL "${newest_VERSION}~dev"
       OR NOT entry_distribution STREQUAL "UNRELEASED")
        message(FATAL_ERROR "debian/changelog's newest entry is ${entry_version} for "
                            "\"${entry_distribution}\"; as NEWS's newest section, "
                            "${newest_VERSION}, is unreleased, it must be "
                            "${newest_VERSION}~dev for UNRELEASED")
    endif()
    return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/utc_day.cmake)
brimwell_utc_day("${entry_date}" entry_day)
if(NOT entry_version STREQUAL newest_VERSION OR NOT entry_day STREQUAL newest_DAY)
    message(FATAL_ERROR "debian/changelog's newest entry is ${entry_version} of "
                        "\"${entry_day}\" (in UTC); NEWS's newest release is "
                        "${newest_VERSION} of ${newest_DAY}")
endif()
if(entry_distribution STREQUAL "UNRELEASED")
    message(FATAL_ERROR "debian/changelog's newest entry is for UNRELEASED, "
                        "but NEWS dates ${newest_VERSION} as released")
endif()
