# Makes the release archive of every static build (presets static-ARCH,
# cmake/static_archive.cmake) and one file of their SHA-256 sums, as the
# dist target makes the tarball's: each build is configured from its
# preset, in BUILD_ROOT/static-ARCH (by default where the preset puts it),
# built, and its archive copied to OUTPUT_DIR, beside
# brimwell-VERSION-static.sha256.  A second BUILD_ROOT builds the same
# archives again from nothing, to compare.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... [-DBUILD_ROOT=...] -P cmake/static_archives.cmake
cmake_minimum_required(VERSION 3.25)

set(architectures amd64 i386 armel armhf arm64 mipsel mips64el powerpc ppc64el riscv64 s390x
    loong64)
if(NOT BUILD_ROOT)
    set(BUILD_ROOT ${SOURCE_DIR}/build)
endif()
get_filename_component(BUILD_ROOT "${BUILD_ROOT}" ABSOLUTE BASE_DIR "${SOURCE_DIR}")
get_filename_component(OUTPUT_DIR "${OUTPUT_DIR}" ABSOLUTE)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
file(GLOB earlier ${OUTPUT_DIR}/brimwell-*-static.sha256)
foreach(architecture IN LISTS architectures)
    list(APPEND earlier ${OUTPUT_DIR}/brimwell-*-${architecture}.tar.gz)
endforeach()
file(GLOB earlier ${earlier})
if(earlier)
    file(REMOVE ${earlier})
endif()

set(archives "")
foreach(architecture IN LISTS architectures)
    set(build ${BUILD_ROOT}/static-${architecture})
    execute_process(COMMAND ${CMAKE_COMMAND} --preset static-${architecture} -B ${build}
                    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target static-archive
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB archive ${build}/brimwell-*-${architecture}.tar.gz)
    file(COPY ${archive} DESTINATION ${OUTPUT_DIR})
    get_filename_component(name "${archive}" NAME)
    list(APPEND archives ${OUTPUT_DIR}/${name})
endforeach()
string(REGEX REPLACE "^brimwell-(.*)-loong64\\.tar\\.gz$" "\\1" version "${name}")
execute_process(COMMAND ${CMAKE_COMMAND} "-DFILES=${archives}"
                        -DSUM_FILE=${OUTPUT_DIR}/brimwell-${version}-static.sha256
                        -P ${CMAKE_CURRENT_LIST_DIR}/sha256sum.cmake
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made the archives in ${OUTPUT_DIR} and brimwell-${version}-static.sha256")
