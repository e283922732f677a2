# The check of the coverage report (cmake/coverage_report.cmake), run on a
# scratch src/ of two files with stand-ins for llvm-profdata, which does
# nothing, and llvm-cov, whose export prints what a row names for
# src/support/b.cpp: the coverage build shows it only this tree's counts.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P coverage_check.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(tools ${WORK_DIR}/tools)
set(build ${WORK_DIR}/build)
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${build}/profiles/1.profraw "")
file(WRITE ${build}/programs "${build}/program\n")
file(WRITE ${build}/sources "a.cpp\n${WORK_DIR}/src/support/b.cpp\nsupport/b.h\n")
file(WRITE ${tools}/llvm-profdata "#!/bin/sh\nexit 0\n")
file(WRITE ${tools}/llvm-cov "#!/bin/sh\ncase $1 in export) cat ${WORK_DIR}/lcov ;; esac\n")
file(CHMOD ${tools}/llvm-profdata ${tools}/llvm-cov PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK_DIR}/src/a.cpp "int a() { return 1; }\n")

# Each row: what line 2 of b.cpp is (its line 3 the code) | its records in
# the export, or "absent" for no SF: record of it | whether the check
# passes | what its output says, each text a field.  a.cpp's one line is
# reached in every row.
set(reason "// not measured: only on PA-RISC")
set(rows
    "|DA:3,4 BRDA:3,0,0,1 BRDA:3,0,1,2|passes|TOTAL lines, marks taken: 2 of 2 reached (100 %), 0 marked|TOTAL branches, marks taken: 2 of 2 reached (100 %), 0 marked"
    "|DA:3,0|fails|src/support/b.cpp:3: line not reached|TOTAL lines, marks taken: 1 of 2 reached (50 %)"
    "|DA:3,4 BRDA:3,0,0,1 BRDA:3,0,1,0|fails|src/support/b.cpp:3: branch 1 not taken"
    "|DA:3,4 BRDA:3,0,0,1 BRDA:3,0,1,-|fails|src/support/b.cpp:3: branch 1 not taken"
    "${reason}|DA:3,0 BRDA:3,0,0,- BRDA:3,0,1,-|passes|src/support/b.cpp:3: line not reached, not measured: only on PA-RISC|TOTAL lines, marks taken: 1 of 1 reached (100 %), 1 marked|TOTAL branches, marks taken: 0 of 0 reached (100 %), 2 marked"
    "// not measured:|DA:3,0|fails|src/support/b.cpp:3: marked as not measured without a reason"
    "${reason}|DA:3,4|fails|src/support/b.cpp:3: marked as not measured, but the runs reach all of it"
    "|absent|fails|src/support/b.cpp: not in llvm-cov's export, so not measured")

set(failures "")
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" fields "${row}")
    list(POP_FRONT fields line records expected)
    file(WRITE ${WORK_DIR}/src/support/b.cpp "int b(int x) {\n${line}\n    return x > 0 ? 1 : 2;\n}\n")
    set(lcov "SF:${WORK_DIR}/src/a.cpp\nDA:1,1\nend_of_record\n")
    if(NOT records STREQUAL "absent")
        string(REPLACE " " "\n" records "${records}")
        string(APPEND lcov "SF:${WORK_DIR}/src/support/b.cpp\n${records}\nend_of_record\n")
    endif()
    file(WRITE ${WORK_DIR}/lcov "${lcov}")
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -DSOURCES=${WORK_DIR}/src
                     -DBUILD=${build} -DPROFDATA=${tools}/llvm-profdata -DCOV=${tools}/llvm-cov
                     -P ${SOURCE_DIR}/cmake/coverage_report.cmake)
    set(wrong "")
    if(NOT outcome STREQUAL expected)
        set(wrong "it ${outcome}")
    endif()
    foreach(text IN LISTS fields)
        string(FIND "${output}" "${text}" at)
        if(at EQUAL -1)
            string(APPEND wrong " without \"${text}\"")
        endif()
    endforeach()
    if(wrong)
        string(APPEND failures "\n  ${row}: ${wrong}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the check of the coverage report is wrong:${failures}")
endif()
