# The protections every build adds to the environment's flags, unless
# BRIMWELL_HARDENING is off: those cheap enough for a program that every
# shell conditional starts.  bench/hardening-cost measures each of them.
#
# Left out: immediate binding (-Wl,-z,now), which resolves every import
# before main and costs more than all the others together, is left to
# packagers; PIE is left to the toolchain's default; -fcf-protection would
# do nothing, because the linker marks a program for CET only when every
# object is marked, and the C library's start files are not.  A packager
# whose flags bring their own protections turns this off, as the hardened
# preset does; sanitizer builds bring their own checks.
option(BRIMWELL_HARDENING "Add the default protections to the environment's flags" ON)
if(BRIMWELL_HARDENING AND NOT BRIMWELL_SANITIZE)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection)
    # glibc warns about _FORTIFY_SOURCE without optimisation.
    add_compile_definitions(
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro)
endif()
