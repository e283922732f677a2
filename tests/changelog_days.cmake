# The day in UTC that cmake/release.cmake takes the date of a changelog
# entry for, which must be NEWS's day of the release.  Dates near midnight
# with zone offsets of both signs fall on another day in UTC than they name.
#
#   cmake -DSOURCE_DIR=... -P changelog_days.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/utc_day.cmake)

# Each row: the date as debian/changelog writes it | its day in UTC.
set(rows
    # Ahead of UTC, just after midnight: the day before.
    "Mon, 14 Dec 2026 00:30:00 +0100|2026-12-13"
    # Behind UTC, just before midnight: the day after.
    "Sun, 13 Dec 2026 23:30:00 -0200|2026-12-14"
    # Offsets that keep the day.
    "Mon, 14 Dec 2026 22:30:00 +0100|2026-12-14"
    "Mon, 14 Dec 2026 01:30:00 -0100|2026-12-14"
    "Mon, 14 Dec 2026 23:59:59 +0000|2026-12-14"
    "Mon, 14 Dec 2026 00:00:00 +0000|2026-12-14"
    # Across the end of a year, of February in a leap year (with a zone
    # half an hour off the hour) and in 2100, which is no leap year.
    "Thu, 31 Dec 2026 23:30:00 -0100|2027-01-01"
    "Fri, 01 Mar 2024 05:00:00 +0530|2024-02-29"
    "Mon, 01 Mar 2100 00:59:00 +0100|2100-02-28"
    # Without the day of the week, which RFC 5322 leaves out at will.
    "14 Dec 2026 00:30:00 +0100|2026-12-13"
    # No date: no day, which the release check reports.
    "Mon, 14 Dez 2026 09:00:00 +0000|"
    "Mon, 14 Dec 2026 09:00:00 CET|"
    "|")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" row "${row}")
    set(date "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    brimwell_utc_day("${date}" day)
    if(NOT day STREQUAL expected)
        string(APPEND failures "\n  \"${date}\": \"${day}\", not \"${expected}\"")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "wrong days in UTC:${failures}")
endif()
