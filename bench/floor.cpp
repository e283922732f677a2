// bench/floor.c compiled as C++, for the floors that call the program's
// confine_run (bench/CMakeLists.txt): its one source, in the language of
// the function it calls.
#include "floor.c"
