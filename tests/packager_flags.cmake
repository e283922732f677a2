# The flags that a packager outside debhelper passes in the environment:
# CMake reads CXXFLAGS at a build folder's first configure, and
# CMakeLists.txt folds CPPFLAGS into it, so that what CPPFLAGS alone
# gives reaches every compile line of the program once, as it does where
# a tool has folded it in already (debhelper): Debian's CPPFLAGS, but
# with _FORTIFY_SOURCE=1, which the project's own protections never
# define in its stead.  Each row
# configures the source tree in a scratch build folder of its own, and
# protections.cmake reads the lines.
#
#   cmake -DSOURCE_DIR=... -DGENERATOR=... -DMAKE_PROGRAM=... -DWORK_DIR=...
#         -P packager_flags.cmake
cmake_minimum_required(VERSION 3.25)

# Each row: CPPFLAGS | CXXFLAGS.
set(rows
    "-Wdate-time -D_FORTIFY_SOURCE=1|"
    "-Wdate-time -D_FORTIFY_SOURCE=1|-O2 -Wdate-time -D_FORTIFY_SOURCE=1")
file(REMOVE_RECURSE ${WORK_DIR})
set(failures "")
set(number 0)
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" row "${row}")
    set(cppflags "${CMAKE_MATCH_1}")
    set(cxxflags "${CMAKE_MATCH_2}")
    math(EXPR number "${number} + 1")
    set(build ${WORK_DIR}/build-${number})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=LDFLAGS
                            "CPPFLAGS=${cppflags}" "CXXFLAGS=${cxxflags}"
                            ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                            -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_BUILD_TYPE=Release
                            -DBUILD_TESTING=OFF
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DBUILD_DIR=${build}
                                -DGENERATOR=${GENERATOR} -DMAKE_PROGRAM=${MAKE_PROGRAM}
                                "-DCOMPILE=${cppflags}" -DFORTIFY=ON
                                -P ${CMAKE_CURRENT_LIST_DIR}/protections.cmake
                        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    endif()
    if(NOT status EQUAL 0)
        string(APPEND failures "\n  CPPFLAGS=\"${cppflags}\" CXXFLAGS=\"${cxxflags}\":\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the packager's CPPFLAGS do not reach the compile lines once:${failures}")
endif()
