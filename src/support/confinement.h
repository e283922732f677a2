// Confinement of the process by the kernel, for the rest of the run.
#pragma once

// Asks the kernel, through Linux's Landlock, to refuse from now on what the
// program never does itself: writing, truncating, creating, removing and
// moving files, running programs, binding and connecting TCP sockets,
// connecting to abstract UNIX sockets and signalling other processes, each
// as far as the running kernel knows it.  Reading, stat, access, isatty,
// the exchange of IDs and the descriptors already open stay as they are.
// Best effort: where the kernel cannot confine the process, or on another
// system, the run goes on unconfined, silently.  errno may change.
void confine_run();
