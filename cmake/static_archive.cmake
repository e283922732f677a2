# The release archive of a static build (target static-archive of the
# presets static-ARCH): what `cmake --install` puts under the prefix the
# program was built for, and so looks for its catalogs in, laid out as it
# is there below one folder, NAME/bin/brimwell, NAME/share/locale/...,
# where NAME is the archive's name without .tar.gz.  The same build gives
# the same bytes: the names sorted, every file dated at the day of the
# newest release (as the manual page is), owned by 0:0 with no names, of
# mode 0755 where the owner may execute it and 0644 otherwise whatever the
# umask, and gzip -n, which leaves out the time and name of its input.
# Only files are archived, no folders, so that unpacking into /usr/local
# changes no mode or time of a folder already there.  An archive of an
# earlier version in the build folder goes first.
#
# Then the archive is listed back, and must hold the program, the manual
# page and every catalog and translated page of the build.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DARCHIVE=... -DDATE=YYYY-MM-DD
#         -DTAR=... -DGZIP=... "-DEXPECTED=bin/brimwell;..." -P static_archive.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${ARCHIVE}" NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" name "${name}")
file(GLOB earlier ${BUILD_DIR}/brimwell-*.tar.gz)
if(earlier)
    file(REMOVE ${earlier})
endif()
set(stage ${BUILD_DIR}/static-archive)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(root ${stage}${PREFIX})
# Sorted, as file(GLOB) returns its names.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)

execute_process(COMMAND ${TAR} --create --file=- --directory=${root} --no-recursion
                        --format=ustar --transform=s,^,${name}/,
                        "--mtime=${DATE} 00:00:00Z" --owner=0 --group=0 --numeric-owner
                        --mode=u=rwX,go=rX -- ${files}
                COMMAND ${GZIP} -9 -n
                OUTPUT_FILE ${ARCHIVE}
                RESULTS_VARIABLE statuses)
if(NOT statuses MATCHES "^0;0$")
    file(REMOVE ${ARCHIVE})
    message(FATAL_ERROR "tar and gzip ended with ${statuses} making ${ARCHIVE}")
endif()

execute_process(COMMAND ${TAR} --list --gzip --file=${ARCHIVE}
                OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" listing "${listing}")
set(missing "")
foreach(file IN LISTS EXPECTED)
    if(NOT "${name}/${file}" IN_LIST listing)
        string(APPEND missing "\n  ${name}/${file}")
    endif()
endforeach()
if(missing)
    file(REMOVE ${ARCHIVE})
    message(FATAL_ERROR "${ARCHIVE} lacks what the build makes:${missing}")
endif()
message(STATUS "Made ${ARCHIVE}")
