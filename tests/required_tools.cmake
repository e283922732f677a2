# With CI set in the environment, as CI services and .ci/run set it, the
# build must have been configured with BRIMWELL_REQUIRE_TOOLS, which the ci
# preset and those built on it take from CI: where every tool is present,
# a build that would do without one looks the same as one that may not.
# Skipped where CI is not set, and in the Debian package's build, which
# debhelper configures with what debian/control makes it depend on.
#
#   cmake -DREQUIRE_TOOLS=... -P required_tools.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT "$ENV{CI}")
    message(STATUS "SKIPPED: CI is not set to true in the environment: a build may do without a tool")
    return()
endif()
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    message(STATUS "SKIPPED: the package build requires no more than its build dependencies")
    return()
endif()
if(NOT REQUIRE_TOOLS)
    message(FATAL_ERROR "CI is set ($ENV{CI}), but this build was configured without "
                        "BRIMWELL_REQUIRE_TOOLS (${REQUIRE_TOOLS}): po4a, mandoc, man and "
                        "python3 may be missing and their checks left out")
endif()
