# debian/rules leaves the tests unbuilt when nocheck is asked for, as a
# build option or as a build profile, each honoured alone: a build with the
# profile alone has no GoogleTest to build them with (debian/control).
# The configure step that the rules file would run is shown by make -n,
# with the two variables of each row and nothing of the caller's (the
# suite runs inside a package build too).
#
#   cmake -DSOURCE_DIR=... -DMAKE=... -P package_nocheck.cmake
cmake_minimum_required(VERSION 3.25)

# Each row: DEB_BUILD_OPTIONS | DEB_BUILD_PROFILES | whether the tests are
# built.
set(rows
    "||built"
    "nocheck||unbuilt"
    "|nocheck|unbuilt"
    "nocheck|nocheck|unbuilt"
    "parallel=2 nocheck terse|cross noudeb nocheck|unbuilt"
    "parallel=2 nodoc|nodoc|built"
    "nocheckx noopt|pkg.brimwell.nocheck|built")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" row "${row}")
    set(options "${CMAKE_MATCH_1}")
    set(profiles "${CMAKE_MATCH_2}")
    set(expected ${CMAKE_MATCH_3})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
                            --unset=MAKELEVEL "DEB_BUILD_OPTIONS=${options}"
                            "DEB_BUILD_PROFILES=${profiles}"
                            ${MAKE} -s -n -f debian/rules override_dh_auto_configure
                    WORKING_DIRECTORY ${SOURCE_DIR}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output MATCHES "dh_auto_configure")
        message(FATAL_ERROR "make -n -f debian/rules failed:\n${output}")
    endif()
    if(output MATCHES "-DBUILD_TESTING=OFF")
        set(outcome unbuilt)
    else()
        set(outcome built)
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  DEB_BUILD_OPTIONS=\"${options}\" "
                               "DEB_BUILD_PROFILES=\"${profiles}\": tests ${outcome}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "debian/rules honours nocheck wrongly:${failures}")
endif()
