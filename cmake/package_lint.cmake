# Lints the Debian package DEB as .ci/run does the one it builds: lintian
# must find no error and no warning in it, and hardening-check every
# protection in each program of its /usr/bin, unpacked under WORK_DIR,
# but control-flow protection, which Debian 12's flags do not ask for and
# its C start files could not carry (doc/hardening.md).  Both are run,
# and the check fails naming what either found.  It says SKIPPED where
# LINTIAN, HARDENING_CHECK or DPKG_DEB is empty, or with CI set fails
# (skip.cmake).  The suite's package.lint_refuses_each_fault runs it on
# scratch packages.
#
#   cmake -DDEB=... -DLINTIAN=... -DHARDENING_CHECK=... -DDPKG_DEB=... -DWORK_DIR=...
#         -P cmake/package_lint.cmake
foreach(tool IN ITEMS LINTIAN HARDENING_CHECK DPKG_DEB)
    if(NOT ${tool})
        string(TOLOWER ${tool} name)
        string(REPLACE "_" "-" name ${name})
        include(${CMAKE_CURRENT_LIST_DIR}/skip.cmake)
        brimwell_skip("no ${name} here to lint ${DEB} with")
        return()
    endif()
endforeach()

set(failures "")
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${DEB}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    string(APPEND failures "\nlintian --fail-on error,warning (${status}):\n${output}")
endif()

set(unpacked ${WORK_DIR}/unpacked)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${DPKG_DEB} -x ${DEB} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
file(GLOB programs ${unpacked}/usr/bin/*)
if(NOT programs)
    string(APPEND failures "\n${DEB} holds no program in /usr/bin for hardening-check")
else()
    execute_process(COMMAND ${HARDENING_CHECK} --nocfprotection ${programs}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(APPEND failures "\nhardening-check --nocfprotection (${status}):\n${output}")
    endif()
endif()
if(failures)
    message(FATAL_ERROR "the package ${DEB} is not clean:${failures}")
endif()
