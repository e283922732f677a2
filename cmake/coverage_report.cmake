# The report of a coverage build (cmake/coverage.cmake), run by its target
# coverage: the profiles of the last test run of this build (BUILD) merged
# with llvm-profdata, a summary of the files of
# SOURCES on standard output and an HTML report, both from llvm-cov, then
# every line and branch that no run reached, as FILE:LINE, failing on any
# that is not marked as not measured, with its reason, and on any .cpp
# file that the export leaves out.
cmake_minimum_required(VERSION 3.25)
file(GLOB profiles ${BUILD}/profiles/*.profraw)
if(NOT profiles)
    message(FATAL_ERROR "${BUILD}/profiles holds no profile: run the tests first")
endif()
file(STRINGS ${BUILD}/programs programs)
set(profdata ${BUILD}/merged.profdata)
execute_process(COMMAND ${PROFDATA} merge -sparse -o ${profdata} ${profiles}
                COMMAND_ERROR_IS_FATAL ANY)
list(POP_FRONT programs first)
list(TRANSFORM programs PREPEND "-object=")
set(cov -instr-profile=${profdata} ${first} ${programs})

execute_process(COMMAND ${COV} report ${cov} -show-region-summary=false
                        -show-branch-summary ${SOURCES}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${BUILD}/html)
execute_process(COMMAND ${COV} show ${cov} -format=html -output-dir=${BUILD}/html
                        -show-branches=count -show-line-counts-or-regions ${SOURCES}
                COMMAND_ERROR_IS_FATAL ANY)
message("HTML report: ${BUILD}/html/index.html")

# llvm-cov has no mark that leaves a line out.  A line of src/ that no run
# of this build can reach has one of the project's above it, a comment
# "// not measured: " and the reason: what is not reached on the line below
# is listed with the reason instead of failing.  A mark without a reason,
# or above a line that the runs reach, fails.
get_filename_component(root ${SOURCES} DIRECTORY)
execute_process(COMMAND grep -rnoE "// not measured:.*" ${SOURCES} OUTPUT_VARIABLE marks)
string(REPLACE ";" "," marks "${marks}")
string(REGEX REPLACE "\n" ";" marks "${marks}")
set(failed 0)
set(marked "")
foreach(mark IN LISTS marks)
    if(NOT mark MATCHES "^${root}/([^:]+):([0-9]+):// not measured:(.*)$")
        continue()
    endif()
    math(EXPR line "${CMAKE_MATCH_2} + 1")
    set(place ${CMAKE_MATCH_1}:${line})
    string(STRIP "${CMAKE_MATCH_3}" reason)
    string(MAKE_C_IDENTIFIER "${place}" key)
    if(reason STREQUAL "")
        message("${place}: marked as not measured without a reason")
        math(EXPR failed "${failed} + 1")
    endif()
    set(reason_${key} "${reason}")
    list(APPEND marked ${key})
    set(place_${key} ${place})
endforeach()

# In the LCOV form, DA:LINE,COUNT for each line and BRDA:LINE,...,COUNT for
# each way of each branch, COUNT 0 or - where no run took it.
execute_process(COMMAND ${COV} export ${cov} -format=lcov ${SOURCES}
                OUTPUT_VARIABLE lcov COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n" ";" lcov "${lcov}")
set(used "")
set(exported "")
# llvm-cov's table counts a marked line or branch as missed: the totals
# below count it as marked, so that they read 100 % when the check passes.
foreach(kind lines branches)
    foreach(count all reached marked)
        set(${kind}_${count} 0)
    endforeach()
endforeach()
foreach(record IN LISTS lcov)
    if(record MATCHES "^SF:${root}/(.*)")
        set(file ${CMAKE_MATCH_1})
        list(APPEND exported ${file})
        continue()
    elseif(record MATCHES "^DA:([0-9]+),0$")
        set(what "line not reached")
        set(kind lines)
    elseif(record MATCHES "^BRDA:([0-9]+),[0-9]+,([0-9]+),(0|-)$")
        set(what "branch ${CMAKE_MATCH_2} not taken")
        set(kind branches)
    else()
        if(record MATCHES "^DA:")
            math(EXPR lines_all "${lines_all} + 1")
            math(EXPR lines_reached "${lines_reached} + 1")
        elseif(record MATCHES "^BRDA:")
            math(EXPR branches_all "${branches_all} + 1")
            math(EXPR branches_reached "${branches_reached} + 1")
        endif()
        continue()
    endif()
    math(EXPR ${kind}_all "${${kind}_all} + 1")
    string(MAKE_C_IDENTIFIER "${file}:${CMAKE_MATCH_1}" key)
    if(key IN_LIST marked)
        message("${file}:${CMAKE_MATCH_1}: ${what}, not measured: ${reason_${key}}")
        list(APPEND used ${key})
        math(EXPR ${kind}_marked "${${kind}_marked} + 1")
    else()
        message("${file}:${CMAKE_MATCH_1}: ${what}")
        math(EXPR failed "${failed} + 1")
    endif()
endforeach()
# llvm-cov leaves out of the export a file of which no program it reads
# holds code: a header holds code only where it defines a function, but
# each .cpp file that the build compiles into the program (BUILD/sources,
# each relative to SOURCES or whole) holds some, and one that the export
# does not name is not measured.
file(STRINGS ${BUILD}/sources compiled REGEX "\\.cpp$")
foreach(file IN LISTS compiled)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${SOURCES})
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${root})
    if(NOT file IN_LIST exported)
        message("${file}: not in llvm-cov's export, so not measured")
        math(EXPR failed "${failed} + 1")
    endif()
endforeach()
foreach(key IN LISTS marked)
    if(NOT key IN_LIST used)
        message("${place_${key}}: marked as not measured, but the runs reach all of it")
        math(EXPR failed "${failed} + 1")
    endif()
endforeach()
foreach(kind lines branches)
    math(EXPR measured "${${kind}_all} - ${${kind}_marked}")
    if(measured GREATER 0)
        math(EXPR percent "100 * ${${kind}_reached} / ${measured}")
    else()
        set(percent 100)
    endif()
    message("TOTAL ${kind}, marks taken: ${${kind}_reached} of ${measured} reached (${percent} %), "
            "${${kind}_marked} marked as not measured")
endforeach()
if(failed GREATER 0)
    message(FATAL_ERROR "${failed} lines, branches and marks of ${SOURCES} fail the check")
endif()
