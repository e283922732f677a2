# brimwell_utc_day(DATE VARIABLE): sets VARIABLE to the day in UTC,
# YYYY-MM-DD, of an RFC 5322 date such as debian/changelog's
# "Mon, 14 Dec 2026 09:30:00 +0100", or to "" when DATE is not of that
# form.  The offset is the zone's lead on UTC, so the moment in UTC is the
# local time minus the offset: 00:30 +0100 is 23:30 of the day before.
# Worked out here, as no date program reads such dates the same
# everywhere: the seconds since 1970 (days by the proleptic Gregorian
# calendar), which string(TIMESTAMP) then writes as a day, taking them
# from SOURCE_DATE_EPOCH.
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
