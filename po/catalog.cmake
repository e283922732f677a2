# Compiles one translation into its message catalog, as the build does for
# every language of LINGUAS:
#
#   cmake -DMSGFMT=... -DPO=LL.po -DMO=.../LL/LC_MESSAGES/brimwell.mo -P catalog.cmake
#
# msgfmt --check refuses a translation that drops a %s of its message or
# its final newline, and fails; it writes the catalog all the same, which
# is removed, so that no later build takes it for up to date.
cmake_minimum_required(VERSION 3.25)

get_filename_component(directory "${MO}" DIRECTORY)
file(MAKE_DIRECTORY "${directory}")
execute_process(COMMAND ${MSGFMT} --check --output-file=${MO} ${PO} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE "${MO}")
    message(FATAL_ERROR "msgfmt --check refuses ${PO} (status ${status})")
endif()
