# Makes the release tarball OUTPUT_DIR/brimwell-VERSION.tar.gz from the
# commit HEAD of the clone SOURCE_DIR: git archive of every tracked file
# under the one folder brimwell-VERSION, stamped with the commit's time,
# compressed with gzip -n, so the same commit gives the same tarball, and
# with no file group- or other-writable whatever the umask; then its sum
# beside it (sha256sum.cmake).  The dist target runs it, and the suite's
# package.tarball_unpacks_and_builds runs that target in a scratch clone.
#
#   cmake -DSOURCE_DIR=... -DGIT=... -DVERSION=... -DOUTPUT_DIR=... -P cmake/dist.cmake
set(FILE ${OUTPUT_DIR}/brimwell-${VERSION}.tar.gz)
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} -c tar.umask=0022 archive --format=tar.gz
                        --prefix=brimwell-${VERSION}/ --output=${FILE} HEAD
                COMMAND_ERROR_IS_FATAL ANY)
include(${CMAKE_CURRENT_LIST_DIR}/sha256sum.cmake)
