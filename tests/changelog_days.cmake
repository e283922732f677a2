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
    # The farthest offsets, ahead and behind.
    "Mon, 14 Dec 2026 13:59:59 +1400|2026-12-13"
    "Sun, 13 Dec 2026 12:00:00 -1200|2026-12-14"
    # Across the end of every month of a common year, both ways, and the
    # end of a year.
    "Fri, 01 Jan 2027 00:30:00 +0100|2026-12-31"
    "Sun, 31 Jan 2027 23:30:00 -0100|2027-02-01"
    "Mon, 01 Feb 2027 00:30:00 +0100|2027-01-31"
    "Sun, 28 Feb 2027 23:30:00 -0100|2027-03-01"
    "Mon, 01 Mar 2027 00:30:00 +0100|2027-02-28"
    "Wed, 31 Mar 2027 23:30:00 -0100|2027-04-01"
    "Thu, 01 Apr 2027 00:30:00 +0100|2027-03-31"
    "Fri, 30 Apr 2027 23:30:00 -0100|2027-05-01"
    "Sat, 01 May 2027 00:30:00 +0100|2027-04-30"
    "Mon, 31 May 2027 23:30:00 -0100|2027-06-01"
    "Tue, 01 Jun 2027 00:30:00 +0100|2027-05-31"
    "Wed, 30 Jun 2027 23:30:00 -0100|2027-07-01"
    "Thu, 01 Jul 2027 00:30:00 +0100|2027-06-30"
    "Sat, 31 Jul 2027 23:30:00 -0100|2027-08-01"
    "Sun, 01 Aug 2027 00:30:00 +0100|2027-07-31"
    "Tue, 31 Aug 2027 23:30:00 -0100|2027-09-01"
    "Wed, 01 Sep 2027 00:30:00 +0100|2027-08-31"
    "Thu, 30 Sep 2027 23:30:00 -0100|2027-10-01"
    "Fri, 01 Oct 2027 00:30:00 +0100|2027-09-30"
    "Sun, 31 Oct 2027 23:30:00 -0100|2027-11-01"
    "Mon, 01 Nov 2027 00:30:00 +0100|2027-10-31"
    "Tue, 30 Nov 2027 23:30:00 -0100|2027-12-01"
    "Wed, 01 Dec 2027 00:30:00 +0100|2027-11-30"
    "Fri, 31 Dec 2027 23:30:00 -0100|2028-01-01"
    "Thu, 31 Dec 2026 23:30:00 -0100|2027-01-01"
    # The leap days of 2024, 2028 and 2000 (a year of 400), from either
    # side and on the day itself, once with a zone half an hour off the
    # hour; 2100 (a year of 100) has none.
    "Wed, 28 Feb 2024 23:30:00 -0100|2024-02-29"
    "Thu, 29 Feb 2024 12:00:00 +0000|2024-02-29"
    "Fri, 01 Mar 2024 00:30:00 +0100|2024-02-29"
    "Fri, 01 Mar 2024 05:00:00 +0530|2024-02-29"
    "Mon, 28 Feb 2028 23:30:00 -0100|2028-02-29"
    "Tue, 29 Feb 2028 12:00:00 +0000|2028-02-29"
    "Wed, 01 Mar 2028 00:30:00 +0100|2028-02-29"
    "Mon, 28 Feb 2000 23:30:00 -0100|2000-02-29"
    "Tue, 29 Feb 2000 12:00:00 +0000|2000-02-29"
    "Wed, 01 Mar 2000 00:30:00 +0100|2000-02-29"
    "Sun, 28 Feb 2100 23:30:00 -0100|2100-03-01"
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
