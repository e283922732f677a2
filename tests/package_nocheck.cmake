# debian/rules leaves the tests unbuilt when nocheck is asked for, as a
# build option or as a build profile, each honoured alone: a build with the
# profile alone has no GoogleTest to build them with (debian/control);
# without it, it builds them and its test step runs them (dh_auto_test).
# The configure step that the rules file would run is shown by make -n,
# and the steps of its build by dh without acting (DH_NO_ACT), an
# override of the test step by make -n in turn, with the two variables of
# each row and nothing of the caller's (the suite runs inside a package
# build too).
#
#   cmake -DSOURCE_DIR=... -DMAKE=... -P package_nocheck.cmake
cmake_minimum_required(VERSION 3.25)

# Each row: DEB_BUILD_OPTIONS | DEB_BUILD_PROFILES | whether the tests are
# built (and run).
set(rows
    "||built"
    "nocheck||unbuilt"
    "|nocheck|unbuilt"
    "nocheck|nocheck|unbuilt"
    "parallel=2 nocheck terse|cross noudeb nocheck|unbuilt"
    "parallel=2 nodoc|nodoc|built"
    "nocheckx noopt|pkg.brimwell.nocheck|built")

# rules(VARIABLE ARGUMENTS...): what make -f debian/rules ARGUMENTS
# prints, with the row's options and profiles and DH_NO_ACT.
function(rules variable)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
                            --unset=MAKELEVEL --unset=DH_INTERNAL_OPTIONS
                            "DEB_BUILD_OPTIONS=${options}"
                            "DEB_BUILD_PROFILES=${profiles}" DH_NO_ACT=1
                            ${MAKE} -s -f debian/rules ${ARGN}
                    WORKING_DIRECTORY ${SOURCE_DIR}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "make -f debian/rules ${ARGN} failed:\n${output}")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" row "${row}")
    set(options "${CMAKE_MATCH_1}")
    set(profiles "${CMAKE_MATCH_2}")
    set(expected ${CMAKE_MATCH_3})
    rules(configure -n override_dh_auto_configure)
    if(NOT configure MATCHES "dh_auto_configure")
        message(FATAL_ERROR "debian/rules configures without dh_auto_configure:\n${configure}")
    endif()
    # The build's steps, one a line: dh_auto_test, or the rules file's
    # override of it, whose commands make -n shows.
    rules(steps build-arch)
    if(steps MATCHES "\n *debian/rules override_dh_auto_test\n")
        rules(test -n override_dh_auto_test)
        string(APPEND steps "${test}")
    endif()
    if(configure MATCHES "-DBUILD_TESTING=OFF")
        set(outcome unbuilt)
    elseif(steps MATCHES "(^|\n)[ \t]*dh_auto_test( |\n)")
        set(outcome built)
    else()
        set(outcome "built, but its test step runs no dh_auto_test:\n${steps}")
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  DEB_BUILD_OPTIONS=\"${options}\" "
                               "DEB_BUILD_PROFILES=\"${profiles}\": tests ${outcome}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "debian/rules honours nocheck wrongly:${failures}")
endif()
