# What CI runs is decided by CMakePresets.json, .ci/run and .ci/setup, and
# a fault in them passes quietly: a workflow that builds tests and runs
# none, a build that no longer treats warnings as errors, a stage whose
# failure is swallowed or that is gone.  So, on the tree's files and then
# on scratch copies that each carry one such fault:
#
# - every workflow whose configure preset builds tests has a test step;
# - every workflow that .ci/run runs treats warnings as errors
#   (BRIMWELL_WERROR), but release, the tarball's program-only build;
# - only the posix-fallbacks builds take the POSIX fallbacks, whose file
#   times in whole seconds the test of the file times accepts from them;
# - .ci/run runs every visible workflow and test preset but those below,
#   and every workflow that builds no tests and that it runs but release
#   is the build some test preset it runs points at;
# - no line of .ci/run swallows a failure (`|| true`, `|| :`), and every
#   job it starts `beside` the stages is collected;
# - .ci/setup's build purpose installs every tool that the build requires
#   when BRIMWELL_REQUIRE_TOOLS is on (find_program(... ${brimwell_tool_needed}));
# - in the build BUILD_DIR, each alternative of the include name filter of
#   each test preset of that build selects a test of it (ctest -N), where
#   CTest would run the preset whenever one alternative still matched.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DBUILD_DIR=... -DCTEST=... -P ci_files.cmake
cmake_minimum_required(VERSION 3.25)

# Presets that .ci/run leaves alone: the developer's and the user's builds
# (README.md), the fully static program of doc/portability.md, which the
# musl and static-ARCH builds are in CI, the Alpha port that
# doc/architectures.md runs by hand, and the test preset that autopkgtest
# runs on the installed program (debian/tests/installed-program).
set(not_run debug user static alpha ci-alpha installed)

# index_presets(JSON_VARIABLE): each configure and test preset of the JSON
# that JSON_VARIABLE holds, in the variable KIND_NAME (configurePresets_ci),
# which preset_value reads: one reading of the whole file for each preset,
# not one for each value.
macro(index_presets json_variable)
    foreach(kind IN ITEMS configurePresets testPresets)
        string(JSON count LENGTH "${${json_variable}}" ${kind})
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            string(JSON name GET "${${json_variable}}" ${kind} ${index} name)
            string(JSON "${kind}_${name}" GET "${${json_variable}}" ${kind} ${index})
        endforeach()
    endforeach()
endmacro()

# preset_value(VARIABLE KIND NAME PATH...): the value at PATH of the preset
# NAME of KIND (configurePresets, testPresets), or of the first preset of
# its inherits chain that has one; empty if none has.
function(preset_value variable kind name)
    set(preset "${${kind}_${name}}")
    string(JSON value ERROR_VARIABLE missing GET "${preset}" ${ARGN})
    if(NOT missing)
        set(${variable} "${value}" PARENT_SCOPE)
        return()
    endif()
    string(JSON parents ERROR_VARIABLE missing GET "${preset}" inherits)
    if(NOT missing)
        if(NOT parents MATCHES "^\\[")
            set(parents "[\"${parents}\"]")
        endif()
        string(JSON parent_count LENGTH "${parents}")
        math(EXPR parent_last "${parent_count} - 1")
        foreach(parent_index RANGE ${parent_last})
            string(JSON parent GET "${parents}" ${parent_index})
            preset_value(value ${kind} ${parent} ${ARGN})
            if(NOT value STREQUAL "")
                set(${variable} "${value}" PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endif()
    set(${variable} "" PARENT_SCOPE)
endfunction()

# preset_names(VARIABLE JSON KIND): the names of the visible presets of KIND.
function(preset_names variable json kind)
    set(names "")
    string(JSON count LENGTH "${json}" ${kind})
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON hidden ERROR_VARIABLE missing GET "${json}" ${kind} ${index} hidden)
        if(missing OR NOT hidden)
            string(JSON name GET "${json}" ${kind} ${index} name)
            list(APPEND names ${name})
        endif()
    endforeach()
    set(${variable} "${names}" PARENT_SCOPE)
endfunction()

# workflow_steps(VARIABLE JSON NAME): the steps of workflow NAME, each TYPE:NAME.
function(workflow_steps variable json name)
    set(steps "")
    string(JSON count LENGTH "${json}" workflowPresets)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON this GET "${json}" workflowPresets ${index} name)
        if(this STREQUAL name)
            string(JSON step_count LENGTH "${json}" workflowPresets ${index} steps)
            math(EXPR step_last "${step_count} - 1")
            foreach(step RANGE ${step_last})
                string(JSON type GET "${json}" workflowPresets ${index} steps ${step} type)
                string(JSON step_name GET "${json}" workflowPresets ${index} steps ${step} name)
                list(APPEND steps ${type}:${step_name})
            endforeach()
        endif()
    endforeach()
    set(${variable} "${steps}" PARENT_SCOPE)
endfunction()

# check(VARIABLE PRESETS RUN SETUP): what is wrong with the three files,
# one line for each fault.
function(check variable presets_file run_file setup_file)
    file(READ ${presets_file} json)
    index_presets(json)
    # .ci/run without its comments, its semicolons made commas for CMake.
    file(READ ${run_file} run)
    string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" run "${run}")
    string(REPLACE ";" "," run "${run}")
    set(failures "")

    # What .ci/run runs: the words of its loops and arrays stand for the
    # variable after a preset's fixed prefix (--preset "ci-static-$1").
    string(REGEX MATCHALL "for [a-z_]+ in [^,\n]*|[a-z_]+=\\([^)]*\\)" lists "${run}")
    string(REGEX REPLACE "for [a-z_]+ in |[a-z_]+=\\(|[;)\n]" " " words "${lists}")
    separate_arguments(words UNIX_COMMAND "${words}")
    list(FILTER words INCLUDE REGEX "^[a-z0-9_-]+$")
    foreach(tool IN ITEMS workflow test)
        set(run_${tool} "")
        if(tool STREQUAL workflow)
            set(command "cmake --workflow --preset \"?")
        else()
            set(command "ctest --preset \"?")
        endif()
        string(REGEX MATCHALL "${command}[a-z0-9_-]*[$]?" named "${run}")
        foreach(name IN LISTS named)
            string(REGEX REPLACE "^${command}" "" name "${name}")
            if(name MATCHES "^(.*)[$]$")
                foreach(word IN LISTS words)
                    list(APPEND run_${tool} ${CMAKE_MATCH_1}${word})
                endforeach()
            else()
                list(APPEND run_${tool} ${name})
            endif()
        endforeach()
    endforeach()

    preset_names(workflows "${json}" workflowPresets)
    foreach(workflow IN LISTS workflows)
        workflow_steps(steps "${json}" ${workflow})
        list(GET steps 0 configure)
        string(REGEX REPLACE "^configure:" "" configure "${configure}")
        list(FILTER steps INCLUDE REGEX "^test:")
        preset_value(testing configurePresets ${configure} cacheVariables BUILD_TESTING)
        if(NOT testing STREQUAL "OFF" AND NOT steps)
            string(APPEND failures "\n  workflow ${workflow} builds tests but has no test step")
        endif()
        list(TRANSFORM steps REPLACE "^test:" "")
        if(workflow IN_LIST run_workflow)
            list(APPEND run_test ${steps})
            preset_value(werror configurePresets ${configure} cacheVariables BRIMWELL_WERROR)
            if(NOT werror STREQUAL "ON" AND NOT workflow STREQUAL "release")
                string(APPEND failures "\n  workflow ${workflow}, which .ci/run runs, "
                                       "does not set BRIMWELL_WERROR ON")
            endif()
            if(testing STREQUAL "OFF" AND NOT steps AND NOT workflow STREQUAL "release")
                list(APPEND undriven ${configure})
            endif()
        elseif(NOT workflow IN_LIST not_run)
            string(APPEND failures "\n  workflow ${workflow} is run by no line of .ci/run")
        endif()
        preset_value(fallbacks configurePresets ${configure} cacheVariables
                     BRIMWELL_POSIX_FALLBACKS)
        if(fallbacks STREQUAL "ON" AND NOT configure MATCHES "posix-fallbacks")
            string(APPEND failures "\n  configure preset ${configure} takes the POSIX "
                                   "fallbacks, which only the posix-fallbacks builds may")
        endif()
    endforeach()

    preset_names(tests "${json}" testPresets)
    foreach(test IN LISTS tests)
        if(test IN_LIST run_test)
            preset_value(environment testPresets ${test} environment)
            foreach(build IN LISTS undriven)
                if(environment MATCHES "/build/${build}\"")
                    list(REMOVE_ITEM undriven ${build})
                endif()
            endforeach()
        elseif(NOT test IN_LIST not_run)
            string(APPEND failures "\n  test preset ${test} is run by no line of .ci/run")
        endif()
    endforeach()
    foreach(build IN LISTS undriven)
        string(APPEND failures "\n  the ${build} build, which builds no tests, is the build "
                               "of no test preset that .ci/run runs")
    endforeach()

    string(REGEX MATCHALL "\n[^\n]*[|][|] *(true|:)([ ,][^\n]*)?" swallowing "\n${run}")
    foreach(line IN LISTS swallowing)
        string(STRIP "${line}" line)
        string(APPEND failures "\n  .ci/run swallows a failure: ${line}")
    endforeach()
    string(REGEX MATCHALL "(^|\n)beside [a-z0-9_-]+" started "${run}")
    foreach(job IN LISTS started)
        string(REGEX REPLACE "^\n?beside " "" job "${job}")
        if(NOT run MATCHES "(^|\n)collect ${job}(\n|$)")
            string(APPEND failures "\n  .ci/run starts ${job} beside the stages and never collects it")
        endif()
    endforeach()

    file(READ ${setup_file} setup)
    string(REGEX MATCH "\n *build\\)[^;]*;;" build_purpose "${setup}")
    file(GLOB lists RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/CMakeLists.txt
         ${SOURCE_DIR}/*/CMakeLists.txt ${SOURCE_DIR}/*/*/CMakeLists.txt)
    list(FILTER lists EXCLUDE REGEX "^(build|\\.ci)/")
    foreach(list_file IN LISTS lists)
        file(READ ${SOURCE_DIR}/${list_file} text)
        string(REGEX MATCHALL "find_program\\([A-Z0-9_]+ [a-z0-9_.+-]+ [$][{]brimwell_tool_needed[}]"
               found "${text}")
        foreach(call IN LISTS found)
            string(REGEX REPLACE "^find_program\\([A-Z0-9_]+ ([^ ]+) .*" "\\1" tool "${call}")
            if(NOT build_purpose MATCHES "want [a-z0-9.+-]+ command -v ${tool}\n")
                string(APPEND failures "\n  .ci/setup build does not install ${tool}, "
                                       "which ${list_file} requires with BRIMWELL_REQUIRE_TOOLS")
            endif()
        endforeach()
    endforeach()

    # The test presets of this build, and the alternatives of each one's
    # include name filter, (a|b) in ^prefix\.(a|b)$.
    set(filtered "")
    foreach(test IN LISTS tests)
        preset_value(configure testPresets ${test} configurePreset)
        preset_value(binary configurePresets ${configure} binaryDir)
        string(REPLACE "\${sourceDir}" "${SOURCE_DIR}" binary "${binary}")
        string(REPLACE "\${presetName}" "${configure}" binary "${binary}")
        preset_value(filter testPresets ${test} filter include name)
        if(filter STREQUAL "" OR NOT binary STREQUAL BUILD_DIR)
            continue()
        endif()
        set(alternatives "${filter}")
        if(filter MATCHES "^(.*)\\(([^()]*)\\)(.*)$")
            set(before "${CMAKE_MATCH_1}")
            set(after "${CMAKE_MATCH_3}")
            string(REPLACE "|" ";" alternatives "${CMAKE_MATCH_2}")
            list(TRANSFORM alternatives PREPEND "${before}")
            list(TRANSFORM alternatives APPEND "${after}")
        endif()
        set(filtered yes)
        foreach(alternative IN LISTS alternatives)
            get_property(selected GLOBAL PROPERTY build_tests)
            list(FILTER selected INCLUDE REGEX "${alternative}")
            if(NOT selected)
                string(APPEND failures "\n  test preset ${test}: ${alternative} selects no "
                                       "test of ${BUILD_DIR}")
            endif()
        endforeach()
    endforeach()
    set(${variable} "${failures}" PARENT_SCOPE)
    set(${variable}_filtered "${filtered}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
# The names of the tests of BUILD_DIR, as ctest -N lists them.
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
                OUTPUT_VARIABLE listed ERROR_VARIABLE listed)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" build_tests "${listed}")
list(TRANSFORM build_tests REPLACE "^Test +#[0-9]+: " "")
# Kept out of the variables that every call of a function copies.
set_property(GLOBAL PROPERTY build_tests "${build_tests}")
unset(listed)
unset(build_tests)
set(presets ${SOURCE_DIR}/CMakePresets.json)
set(run ${SOURCE_DIR}/.ci/run)
set(setup ${SOURCE_DIR}/.ci/setup)
check(failures ${presets} ${run} ${setup})
if(failures)
    message(FATAL_ERROR "CI's files are wrong:${failures}")
endif()

# Each row: the fault @ the file it is in @ the text it replaces @ the
# text it puts there (^ for a line's end) @ what the check must say.
set(rows
    "the posix-fallbacks workflow without its tests@presets@, {\"type\": \"test\", \"name\": \"posix-fallbacks\"}@@workflow posix-fallbacks builds tests"
    "a test preset's filter that misses a test@presets@_nanoseconds)$@_nanosecond)$@nanosecond$ selects no test"
    "zig-musl without -Werror@presets@\"BRIMWELL_WERROR\": \"ON\", \"BRIMWELL_GTEST_SOURCE_DIR\"@\"BRIMWELL_GTEST_SOURCE_DIR\"@workflow zig-musl, which"
    "ci and what inherits it without -Werror@presets@\"Release\", \"BRIMWELL_WERROR\": \"ON\", \"BRIMWELL_REQUIRE_TOOLS\"@\"Release\", \"BRIMWELL_REQUIRE_TOOLS\"@workflow nls-off, which"
    "the macOS builds with the POSIX fallbacks@presets@\"BRIMWELL_NLS\": \"OFF\", \"BUILD_TESTING\"@\"BRIMWELL_NLS\": \"OFF\", \"BRIMWELL_POSIX_FALLBACKS\": \"ON\", \"BUILD_TESTING\"@preset macos-arm64 takes the POSIX"
    "a stage that cannot fail@run@stage nls-off cmake --workflow --preset nls-off^@stage nls-off cmake --workflow --preset nls-off || true^@swallows a failure"
    "the macOS programs' tests not run@run@        ctest --preset \"ci-macos-$arch\"^@@test preset ci-macos-arm64 is run by no"
    "the fuzzing never collected@run@collect fuzzing^@@starts fuzzing beside"
    "a foreign build not run@run@ s390x hppa powerpc@ s390x powerpc@workflow hppa is run by no"
    "po4a not installed@setup@            want po4a command -v po4a^@@does not install po4a")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^@]*)@([^@]*)@([^@]*)@([^@]*)@(.*)$" _ "${row}")
    set(fault "${CMAKE_MATCH_1}")
    set(file "${CMAKE_MATCH_2}")
    set(from "${CMAKE_MATCH_3}")
    set(to "${CMAKE_MATCH_4}")
    set(wanted "${CMAKE_MATCH_5}")
    if(wanted MATCHES "selects no test" AND NOT failures_filtered)
        message(STATUS "${fault}: left out, as no test preset with a name filter "
                       "runs in ${BUILD_DIR}")
        continue()
    endif()
    string(REPLACE "^" "\n" from "${from}")
    string(REPLACE "^" "\n" to "${to}")
    file(READ ${${file}} text)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${fault}: ${${file}} no longer holds \"${from}\"")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    foreach(name IN ITEMS presets run setup)
        set(copy_${name} ${${name}})
    endforeach()
    set(copy_${file} ${WORK_DIR}/${file})
    file(WRITE ${copy_${file}} "${text}")
    check(found ${copy_presets} ${copy_run} ${copy_setup})
    string(FIND "${found}" "${wanted}" at)
    if(at EQUAL -1)
        string(APPEND failures "\n  ${fault}: not found (\"${wanted}\"); found:${found}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the check of CI's files misses a fault:${failures}")
endif()
