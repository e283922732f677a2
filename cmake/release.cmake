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
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%F
                OUTPUT_VARIABLE entry_day OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT entry_version STREQUAL version OR NOT entry_day STREQUAL day)
    message(FATAL_ERROR "debian/changelog's newest entry is ${entry_version} of "
                        "\"${entry_day}\"; NEWS's newest release is ${version} of ${day}")
endif()
