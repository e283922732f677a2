# brimwell_skip(REASON...): what a check that .ci/run calls does where a
# tool it needs is missing: it says SKIPPED and the reason, and the caller
# returns.  With CI set in the environment (CI=true, as CI services and
# .ci/run set it; read as CMake reads a boolean, as the ci preset's
# BRIMWELL_REQUIRE_TOOLS does) it fails instead: in CI nothing is skipped
# for want of a tool.
function(brimwell_skip)
    string(CONCAT reason ${ARGN})
    set(ci "$ENV{CI}")
    if(ci)
        message(FATAL_ERROR "${reason}, and CI (\"${ci}\") asks for every check")
    endif()
    message(STATUS "SKIPPED: ${reason}")
endfunction()
