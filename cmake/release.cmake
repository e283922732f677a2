# The newest release, read from the first section of NEWS, which is headed
# "VERSION (YYYY-MM-DD)" and underlined with dashes.  BRIMWELL_RELEASE_DATE
# is its day and BRIMWELL_RELEASE_NOTES its text.  The manual page and the
# package take their date from here, so that nothing is dated by hand or by
# the clock of the build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
file(READ ${PROJECT_SOURCE_DIR}/NEWS news)
set(heading "([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)\n-+\n\n")
string(REGEX MATCH "${heading}" first "${news}")
if(NOT first)
    message(FATAL_ERROR "NEWS has no section headed \"VERSION (YYYY-MM-DD)\"")
endif()
if(NOT CMAKE_MATCH_1 VERSION_EQUAL PROJECT_VERSION)
    message(FATAL_ERROR "the newest section of NEWS is ${CMAKE_MATCH_1}, "
                        "the project is ${PROJECT_VERSION}")
endif()
set(BRIMWELL_RELEASE_DATE ${CMAKE_MATCH_2})
string(FIND "${news}" "${first}" start)
string(LENGTH "${first}" length)
math(EXPR start "${start} + ${length}")
string(SUBSTRING "${news}" ${start} -1 BRIMWELL_RELEASE_NOTES)
string(REGEX MATCH "\n${heading}" next "${BRIMWELL_RELEASE_NOTES}")
if(next)
    string(FIND "${BRIMWELL_RELEASE_NOTES}" "${next}" end)
    string(SUBSTRING "${BRIMWELL_RELEASE_NOTES}" 0 ${end} BRIMWELL_RELEASE_NOTES)
endif()
string(REGEX REPLACE "\n+$" "" BRIMWELL_RELEASE_NOTES "${BRIMWELL_RELEASE_NOTES}")
