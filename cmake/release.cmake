# The newest release is the first section of NEWS, headed
# "VERSION (YYYY-MM-DD)" and underlined with dashes.  Included, this file
# checks that it is the project's version and sets BRIMWELL_RELEASE_DATE,
# the manual page's date, so that nothing is dated by hand or by the clock
# of the build.  Run as a script, it checks the newest entry of
# debian/changelog, whose date is the time of every file in the package,
# against the same section:
#
#   cmake -DSOURCE_DIR=... -P cmake/release.cmake
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(SOURCE_DIR ${PROJECT_SOURCE_DIR})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOURCE_DIR}/NEWS)
endif()
file(READ ${SOURCE_DIR}/NEWS news)
string(REGEX MATCH "([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)\n-+\n" first "${news}")
if(NOT first)
    message(FATAL_ERROR "NEWS has no section headed \"VERSION (YYYY-MM-DD)\"")
endif()
set(version ${CMAKE_MATCH_1})
set(day ${CMAKE_MATCH_2})

if(NOT CMAKE_SCRIPT_MODE_FILE)
    if(NOT version VERSION_EQUAL PROJECT_VERSION)
        message(FATAL_ERROR "the newest section of NEWS is ${version}, "
                            "the project is ${PROJECT_VERSION}")
    endif()
    set(BRIMWELL_RELEASE_DATE ${day})
    return()
endif()

# The first entry of the changelog: "brimwell (VERSION) ..." up to its
# " -- MAINTAINER  DATE" line, the date in RFC 5322 form.
file(READ ${SOURCE_DIR}/debian/changelog changelog)
string(REGEX MATCH "^brimwell \\(([^)]*)\\)[^\n]*\n" top "${changelog}")
set(entry_version "${CMAKE_MATCH_1}")
string(REGEX MATCH "\n -- [^\n]*>  ([^\n]+)" trailer "${changelog}")
set(entry_date "${CMAKE_MATCH_1}")

# The day in UTC of an RFC 5322 date ("Mon, 14 Dec 2026 09:30:00 +0100"),
# worked out here, as no date program reads such dates the same everywhere:
# the seconds since 1970 (days by the proleptic Gregorian calendar), which
# string(TIMESTAMP) then writes as a day, taking them from
# SOURCE_DATE_EPOCH.  "" when the date is not of that form.
function(brimwell_utc_day date variable)
    set(${variable} "" PARENT_SCOPE)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT date MATCHES "^[A-Za-z, ]*([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
        return()
    endif()
    set(day ${CMAKE_MATCH_1})
    list(FIND months ${CMAKE_MATCH_2} month)
    set(year ${CMAKE_MATCH_3})
    math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
    # 1HH - 100: no leading zero for math() to take amiss.
    math(EXPR offset "${CMAKE_MATCH_7}((1${CMAKE_MATCH_8} - 100) * 3600 + (1${CMAKE_MATCH_9} - 100) * 60)")
    if(month EQUAL -1)
        return()
    endif()
    # Days since 1970-01-01 for a year that starts in March, so that the
    # leap day comes last (March is month 0).
    if(month LESS 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 10")
    else()
        math(EXPR month "${month} - 2")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
                    + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR epoch "${days} * 86400 + ${seconds} - ${offset}")
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
    string(TIMESTAMP utc_day "%Y-%m-%d" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    set(${variable} ${utc_day} PARENT_SCOPE)
endfunction()
brimwell_utc_day("${entry_date}" entry_day)
if(NOT entry_version STREQUAL version OR NOT entry_day STREQUAL day)
    message(FATAL_ERROR "debian/changelog's newest entry is ${entry_version} of "
                        "\"${entry_day}\"; NEWS's newest release is ${version} of ${day}")
endif()
