# cmake/options.cmake asks the compiler whether the flags define
# _FORTIFY_SOURCE already, and adds it only where they do not.  A build
# folder is configured again when its flags change, and the answer must
# follow them.  Here one scratch build folder, holding a library built
# with the project's options, is configured and built once for each row,
# in order, with the flags of the row: the source fails to compile where
# _FORTIFY_SOURCE is not defined, and a second definition is a warning,
# made an error.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P fortify_probe.cmake
cmake_minimum_required(VERSION 3.25)

set(project ${WORK_DIR}/project)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(fortify_probe LANGUAGES CXX)
include(${SOURCE_DIR}/cmake/options.cmake)
add_library(fortified STATIC fortified.cpp)
brimwell_options(fortified program)
")
file(WRITE ${project}/fortified.cpp "
#ifndef _FORTIFY_SOURCE
#error the build defines no _FORTIFY_SOURCE
#endif
int fortified() { return _FORTIFY_SOURCE; }
")

# The flags of each configure, in turn: none, flags that define it in
# either of the ways a distribution's do, and none again.
set(rows "" "-D_FORTIFY_SOURCE=3" "" "-Wp,-D_FORTIFY_SOURCE=3")
set(failures "")
foreach(flags IN LISTS rows)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${build}
                            -DCMAKE_BUILD_TYPE=Release -DBRIMWELL_WERROR=ON
                            "-DCMAKE_CXX_FLAGS=${flags}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                        RESULT_VARIABLE status OUTPUT_VARIABLE output
                        ERROR_VARIABLE output)
    endif()
    if(NOT status EQUAL 0)
        string(APPEND failures "\n  with the flags \"${flags}\":\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "a build with the project's options defines _FORTIFY_SOURCE "
                        "not once:${failures}")
endif()
