# The release tarball as a user receives it: made by the dist target of a
# build of a scratch clone of this one, whose HEAD is a commit past this
# clone's HEAD on no branch (the tarball is HEAD's, whichever branch is
# checked out or none), then unpacked in a fresh folder.  Its name must
# be brimwell-VERSION.tar.gz, VERSION being the tree's (BRIMWELL_VERSION,
# ~dev between releases), git must read HEAD as the commit it was made
# from, and it must hold one folder, brimwell-VERSION, and in it
# every file of the commit and nothing else, each with the mode git gives
# it (0755 for an executable, 0644 for any other file, 0755 for every
# folder: nothing group- or other-writable); and it must configure and
# build there with the release preset, into a program that runs and a
# manual page of VERSION.
# Skipped where git or tar is missing or the tree is no clone (an
# unpacked tarball).
#
#   cmake -DSOURCE_DIR=... -DGIT=... -DTAR=... -DVERSION=... -DWORK_DIR=...
#         -P tarball.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

foreach(tool IN ITEMS GIT TAR)
    if(NOT ${tool})
        string(TOLOWER ${tool} tool)
        message(STATUS "SKIPPED: no ${tool} here to make or unpack the tarball with")
        return()
    endif()
endforeach()
# git ends with 128 where it finds no repository; a git that fails
# otherwise fails the test.
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
                RESULT_VARIABLE status OUTPUT_VARIABLE top ERROR_VARIABLE error
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 AND NOT status EQUAL 128)
    message(FATAL_ERROR "git rev-parse failed (${status}): ${error}")
endif()
file(REAL_PATH ${SOURCE_DIR} source)
if(NOT status EQUAL 0 OR NOT top STREQUAL source)
    message(STATUS "SKIPPED: ${SOURCE_DIR} is no clone, and makes no tarball")
    return()
endif()

# run(VARIABLE ARGUMENTS...): the output of the command ARGUMENTS, which
# must succeed.
function(run variable)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}${error}")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/user)
# The scratch clone, and its commit.
brimwell_git_of_its_own()
set(clone ${WORK_DIR}/clone)
run(head ${GIT} -C ${SOURCE_DIR} rev-parse HEAD)
string(STRIP "${head}" head)
run(cloned ${GIT} clone -q --no-checkout ${SOURCE_DIR} ${clone})
run(checked ${GIT} -C ${clone} checkout -q --detach ${head})
run(committed ${GIT} -C ${clone} commit -q --allow-empty -m "A commit past HEAD")
run(head ${GIT} -C ${clone} rev-parse HEAD)
string(STRIP "${head}" head)
# A build of it without the tests, which needs no more to make the tarball.
set(build ${WORK_DIR}/build)
run(configured ${CMAKE_COMMAND} -S ${clone} -B ${build} -DBUILD_TESTING=OFF)
run(made ${CMAKE_COMMAND} --build ${build} --target dist)
set(name brimwell-${VERSION})
set(tarball ${build}/${name}.tar.gz)
if(NOT EXISTS ${tarball})
    file(GLOB made RELATIVE ${build} ${build}/*.tar.gz)
    message(FATAL_ERROR "the dist target made \"${made}\", not ${name}.tar.gz")
endif()
execute_process(COMMAND gzip -dc ${tarball} COMMAND ${GIT} get-tar-commit-id
                OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT id STREQUAL head)
    message(FATAL_ERROR "${tarball} is of the commit \"${id}\", not of HEAD, ${head}")
endif()

# What the commit holds, as "MODE PATH" lines in tar's notation.
run(tree ${GIT} -C ${clone} -c core.quotePath=false ls-tree -r --full-tree HEAD)
string(REGEX REPLACE "100644 blob [0-9a-f]+\t" "-rw-r--r-- " tree "${tree}")
string(REGEX REPLACE "100755 blob [0-9a-f]+\t" "-rwxr-xr-x " tree "${tree}")
string(REGEX REPLACE "\n$" "" tree "${tree}")
string(REPLACE "\n" ";" expected "${tree}")

# What the tarball holds: the same for each file, every folder apart.
run(listing ${TAR} -tvzf ${tarball})
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(files "")
set(failures "")
foreach(line IN LISTS listing)
    if(NOT line MATCHES "^([^ ]+) [^ ]+ +[0-9]+ [0-9-]+ [0-9:]+ (.*)$")
        string(APPEND failures "\n  tar lists a line of no known form: ${line}")
        continue()
    endif()
    set(mode ${CMAKE_MATCH_1})
    set(path "${CMAKE_MATCH_2}")
    if(NOT path MATCHES "^${name}/")
        string(APPEND failures "\n  ${path} lies outside the folder ${name}")
    elseif(mode MATCHES "^d")
        if(NOT mode STREQUAL "drwxr-xr-x")
            string(APPEND failures "\n  the folder ${path} has the mode ${mode}")
        endif()
    else()
        string(REGEX REPLACE "^${name}/" "" path "${path}")
        list(APPEND files "${mode} ${path}")
    endif()
endforeach()
list(SORT files)
list(SORT expected)
if(NOT files STREQUAL expected)
    set(extra ${files})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${files})
    list(JOIN extra "\n    " extra)
    list(JOIN missing "\n    " missing)
    string(APPEND failures "\n  the tarball holds, besides the commit's files or in "
                           "another mode:\n    ${extra}\n  and lacks:\n    ${missing}")
endif()

# Unpacked where the user downloaded it, it is one folder.
run(unpacked ${TAR} -xzf ${tarball} WORKING_DIRECTORY ${WORK_DIR}/user)
file(GLOB top RELATIVE ${WORK_DIR}/user ${WORK_DIR}/user/*)
if(NOT top STREQUAL name)
    string(APPEND failures "\n  unpacked, it gives \"${top}\", not the one folder ${name}")
endif()
if(failures)
    message(FATAL_ERROR "${tarball} is not what a release holds:${failures}")
endif()

# It configures and builds there with the README's first command, the
# release preset: the program and its manual page of that version.
set(unpacked_tree ${WORK_DIR}/user/${name})
run(built ${CMAKE_COMMAND} --workflow --preset release WORKING_DIRECTORY ${unpacked_tree})
set(build ${unpacked_tree}/build/release)
execute_process(COMMAND ${build}/brimwell x RESULT_VARIABLE true_status)
execute_process(COMMAND ${build}/brimwell "" RESULT_VARIABLE false_status)
if(NOT true_status EQUAL 0 OR NOT false_status EQUAL 1)
    message(FATAL_ERROR "the program built from the tarball answered ${true_status} "
                        "and ${false_status}, not 0 and 1")
endif()
file(STRINGS ${build}/doc/brimwell.1 title REGEX "^\\.TH " LIMIT_COUNT 1)
if(NOT title MATCHES " \"brimwell ${VERSION}\" ")
    message(FATAL_ERROR "the manual page built from ${name} names another version: ${title}")
endif()
