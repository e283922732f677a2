# The protections that a build says it adds, found on the lines that build
# the program: every compile line of the program's code (src/) in the
# build's compile_commands.json carries each claimed compile flag once,
# and one definition of _FORTIFY_SOURCE where one is claimed, whatever
# its form (-D or -Wp,-D); the link line of brimwell carries each claimed
# link flag.  The claims are the project's own (cmake/options.cmake, as
# doc/hardening.md lists them), or in the package build every flag that
# dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS, in the source tree
# as debhelper asks it.
#
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DGENERATOR=... -DMAKE_PROGRAM=...
#         [-DCOMPILE="FLAG..."] [-DLINK="FLAG..."] [-DFORTIFY=ON]
#         [-DPACKAGE=ON -DDPKG_BUILDFLAGS=... -DMAINT_OPTIONS=...] -P protections.cmake
cmake_minimum_required(VERSION 3.25)

separate_arguments(COMPILE UNIX_COMMAND "${COMPILE}")
separate_arguments(LINK UNIX_COMMAND "${LINK}")
if(PACKAGE)
    if(NOT DPKG_BUILDFLAGS)
        message(STATUS "SKIPPED: no dpkg-buildflags here to ask for the package build's flags")
        return()
    endif()
    # flags(VARIABLE KIND): dpkg-buildflags --get KIND, split into words.
    function(flags variable kind)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${MAINT_OPTIONS}
                                ${DPKG_BUILDFLAGS} --get ${kind}
                        WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status
                        OUTPUT_VARIABLE words OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
        endif()
        separate_arguments(words UNIX_COMMAND "${words}")
        set(${variable} ${words} PARENT_SCOPE)
    endfunction()
    flags(cppflags CPPFLAGS)
    flags(cxxflags CXXFLAGS)
    flags(LINK LDFLAGS)
    set(COMPILE ${cppflags} ${cxxflags})
    list(FILTER COMPILE EXCLUDE REGEX "_FORTIFY_SOURCE=")
    if(cppflags MATCHES "_FORTIFY_SOURCE=")
        set(FORTIFY ON)
    endif()
endif()

set(failures "")
set(commands_file ${BUILD_DIR}/compile_commands.json)
if(NOT EXISTS ${commands_file})
    message(FATAL_ERROR "${BUILD_DIR} has no compile_commands.json to read the compile lines from")
endif()
file(READ ${commands_file} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(compiles 0)
foreach(entry RANGE ${last})
    string(JSON file GET "${commands}" ${entry} file)
    if(NOT file MATCHES "^${SOURCE_DIR}/src/")
        continue()
    endif()
    math(EXPR compiles "${compiles} + 1")
    string(JSON command GET "${commands}" ${entry} command)
    string(REPLACE ";" "\\;" command "${command}")
    separate_arguments(words UNIX_COMMAND "${command}")
    foreach(flag IN LISTS COMPILE)
        set(times 0)
        foreach(word IN LISTS words)
            if(word STREQUAL flag)
                math(EXPR times "${times} + 1")
            endif()
        endforeach()
        if(NOT times EQUAL 1)
            string(APPEND failures "\n  ${file} is compiled with ${flag} ${times} times")
        endif()
    endforeach()
    string(REGEX MATCHALL "_FORTIFY_SOURCE=" definitions "${command}")
    list(LENGTH definitions times)
    if(FORTIFY AND NOT times EQUAL 1)
        string(APPEND failures "\n  ${file} is compiled with ${times} definitions of _FORTIFY_SOURCE")
    endif()
endforeach()
if(compiles EQUAL 0)
    string(APPEND failures "\n  compile_commands.json has no compile line of src/")
endif()

# The link line of brimwell, as the build's generator keeps it.
if(GENERATOR MATCHES "Makefiles")
    file(READ ${BUILD_DIR}/src/CMakeFiles/brimwell.dir/link.txt link_line)
elseif(GENERATOR MATCHES "Ninja")
    execute_process(COMMAND ${MAKE_PROGRAM} -C ${BUILD_DIR} -t commands brimwell
                    RESULT_VARIABLE status OUTPUT_VARIABLE link_line)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "ninja -t commands brimwell failed (${status})")
    endif()
    string(REGEX REPLACE ".*\n([^\n]+)\n$" "\\1" link_line "${link_line}")
else()
    message(STATUS "SKIPPED: no link line to read from the generator ${GENERATOR}")
    return()
endif()
string(REPLACE ";" "\\;" link_line "${link_line}")
separate_arguments(words UNIX_COMMAND "${link_line}")
foreach(flag IN LISTS LINK)
    if(NOT flag IN_LIST words)
        string(APPEND failures "\n  brimwell is linked without ${flag}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the program is built without the protections the build claims:${failures}")
endif()
