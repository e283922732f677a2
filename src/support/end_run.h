// The one way the process ends after a fatal error.
#pragma once

// Ends the process with `status`; exit-time handlers run.  end_run.cpp
// holds nothing else, so that a harness that evaluates many expressions in
// one process (the fuzzer) can define its own, which must not return
// either: the linker then takes no definition from the library.
[[noreturn]] void end_run(int status);
