# The report of a coverage build (cmake/coverage.cmake), run by its target
# coverage: the profiles of the last test run of this build (BUILD) merged
# with llvm-profdata, a summary of the files of
# SOURCES on standard output and an HTML report, both from llvm-cov, then
# every line and branch that no run reached, as FILE:LINE, failing if there
# is one.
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

# In the LCOV form, DA:LINE,COUNT for each line and BRDA:LINE,...,COUNT for
# each way of each branch, COUNT 0 or - where no run took it.
execute_process(COMMAND ${COV} export ${cov} -format=lcov ${SOURCES}
                OUTPUT_VARIABLE lcov COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n" ";" lcov "${lcov}")
get_filename_component(root ${SOURCES} DIRECTORY)
set(missed 0)
foreach(record IN LISTS lcov)
    if(record MATCHES "^SF:${root}/(.*)")
        set(file ${CMAKE_MATCH_1})
    elseif(record MATCHES "^DA:([0-9]+),0$")
        message("${file}:${CMAKE_MATCH_1}: line not reached")
        math(EXPR missed "${missed} + 1")
    elseif(record MATCHES "^BRDA:([0-9]+),[0-9]+,([0-9]+),(0|-)$")
        message("${file}:${CMAKE_MATCH_1}: branch ${CMAKE_MATCH_2} not taken")
        math(EXPR missed "${missed} + 1")
    endif()
endforeach()
if(missed GREATER 0)
    message(FATAL_ERROR "${missed} lines and branches of ${SOURCES} not reached")
endif()
