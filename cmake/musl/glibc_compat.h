/* Read before anything else in every file of the musl build, and only
 * there (cmake/musl/toolchain.cmake passes it with -include).
 *
 * The C++ headers in use are Debian's libstdc++ headers, configured for
 * glibc: bits/os_defines.h tests the glibc version with __GLIBC_PREREQ,
 * a macro of glibc's <features.h> that musl does not define, and the
 * preprocessor rejects the undefined function-like macro.  musl is no glibc
 * of any version, so every such test is false: the headers then keep the
 * declarations meant for old C libraries (gets, isinf, isnan) and the
 * thread-library conventions of before glibc 2.34, neither of which the
 * program uses.
 */
#ifndef BRIMWELL_MUSL_GLIBC_COMPAT_H
#define BRIMWELL_MUSL_GLIBC_COMPAT_H

#ifndef __GLIBC_PREREQ
#define __GLIBC_PREREQ(major, minor) 0
#endif

#endif
