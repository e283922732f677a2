// The one way the process ends after a fatal error.
#pragma once

// Ends the process with `status`; exit-time handlers run.  The program links
// the definition in terminate.cpp; a harness that evaluates many expressions
// in one process links its own, which must not return either.
[[noreturn]] void end_run(int status);
