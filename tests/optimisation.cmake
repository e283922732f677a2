# cmake/options.cmake compiles the test programs at -O1 in an optimised
# build, and must leave the program's own code at the build's
# optimisation: that code is what ships.  Here one scratch project, with
# a program-role and a test-role library built with the project's
# options, is configured once for each row, and the last -O of each
# library's compile command must be the one the row expects ("" for
# none).
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P optimisation.cmake
cmake_minimum_required(VERSION 3.25)

set(project ${WORK_DIR}/project)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(optimisation LANGUAGES CXX)
include(${SOURCE_DIR}/cmake/options.cmake)
add_library(shipped STATIC shipped.cpp)
brimwell_options(shipped program)
add_library(tests STATIC tests.cpp)
brimwell_options(tests test)
")
file(WRITE ${project}/shipped.cpp "int shipped() { return 0; }\n")
file(WRITE ${project}/tests.cpp "int tests() { return 0; }\n")

# Each row: the build type | CMAKE_CXX_FLAGS | the program's -O | the
# tests' -O.  None is a distribution's build type, its flags Debian's.
set(rows
    "Release||-O3|-O1"
    "None|-g -O2|-O2|-O1"
    "RelWithDebInfo||-O2|-O2"
    "Debug|||")

# last_optimisation(COMMAND VARIABLE): the last -O option of COMMAND.
function(last_optimisation command variable)
    string(REGEX MATCHALL "(^| )-O[0-9a-z]*" options "${command}")
    list(POP_BACK options last)
    string(STRIP "${last}" last)
    set(${variable} "${last}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 build_type)
    list(GET row 1 flags)
    set(build ${WORK_DIR}/${build_type})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${build}
                            -DCMAKE_BUILD_TYPE=${build_type} "-DCMAKE_CXX_FLAGS=${flags}"
                            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(APPEND failures "\n  ${build_type}: configure failed:\n${output}")
        continue()
    endif()
    file(READ ${build}/compile_commands.json commands)
    string(JSON count LENGTH "${commands}")
    math(EXPR last "${count} - 1")
    set(index 2)
    foreach(library IN ITEMS shipped tests)
        list(GET row ${index} expected)
        math(EXPR index "${index} + 1")
        set(found "(no compile)")
        foreach(entry RANGE ${last})
            string(JSON file GET "${commands}" ${entry} file)
            if(file MATCHES "/${library}\\.cpp$")
                string(JSON command GET "${commands}" ${entry} command)
                last_optimisation("${command}" found)
            endif()
        endforeach()
        if(NOT found STREQUAL expected)
            string(APPEND failures "\n  ${build_type} with flags \"${flags}\": ${library}.cpp "
                                   "compiles at \"${found}\", not \"${expected}\"")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "the optimisation of the program or of its tests is not "
                        "the build's:${failures}")
endif()
