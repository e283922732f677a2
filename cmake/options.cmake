# The project's own compile and link options, all here: every target takes
# them from brimwell_options(TARGET ROLE).  The environment's CFLAGS,
# CXXFLAGS and LDFLAGS (CPPFLAGS folded in by CMakeLists.txt) are the only
# other source, and come first on each command line.
#
# ROLE is "program" for the program's own code (its libraries, the program,
# the programs the whole-program tests run, and bench/'s floors, which must
# be built like it), "test" for the test programs and their support code,
# "fuzzer" for the libFuzzer driver.
option(BRIMWELL_WERROR "Treat compiler warnings as errors" OFF)
option(BRIMWELL_STATIC "Link the program fully statically" OFF)
option(BRIMWELL_STATIC_TESTS "Link the test programs statically" OFF)
option(BRIMWELL_SANITIZE
       "Instrument everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BRIMWELL_HARDENING "Add the default protections to the environment's flags" ON)

function(brimwell_options target role)
    # 64-bit file offsets and times for everything that includes the C
    # library's headers: the program, the tests, the probes and the fuzzer
    # all share struct stat and time_t.  On a 32-bit glibc a file dated
    # after 2038-01-19 cannot be read by stat() without _TIME_BITS=64, which
    # glibc accepts only together with _FILE_OFFSET_BITS=64; elsewhere both
    # are no-ops.
    target_compile_definitions(${target} PRIVATE _FILE_OFFSET_BITS=64 _TIME_BITS=64)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                           $<$<BOOL:${BRIMWELL_WERROR}>:-Werror>)
    # Some start files mark the stack executable; no program needs it.
    target_link_options(${target} PRIVATE -Wl,-z,noexecstack)

    if(BRIMWELL_SANITIZE)
        # Without recovery every report ends the process, so undefined
        # behaviour fails the test that reached it instead of scrolling past.
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    elseif(BRIMWELL_HARDENING)
        # The protections cheap enough for a program that every shell
        # conditional starts; bench/hardening-cost measures each.  Left out:
        # immediate binding (-Wl,-z,now), which resolves every import before
        # main and costs more than all the others together, is left to
        # packagers; PIE is left to the toolchain's default; -fcf-protection
        # would do nothing, because the linker marks a program for CET only
        # when every object is marked, and the C library's start files are
        # not.  A packager whose flags bring their own protections turns
        # this off, as debian/rules does; sanitizer builds bring their own
        # checks.  glibc warns about _FORTIFY_SOURCE without optimisation.
        target_compile_options(${target} PRIVATE
                               -fstack-protector-strong -fstack-clash-protection)
        target_compile_definitions(${target} PRIVATE
            $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
        target_link_options(${target} PRIVATE -Wl,-z,relro)
    endif()

    get_target_property(type ${target} TYPE)
    if(role STREQUAL "program")
        # Exceptions and RTTI would pull in the C++ runtime library for
        # nothing: the program never throws and never asks a type for its
        # name.  The tests that link its code are ordinary C++.
        target_compile_options(${target} PRIVATE
                               $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
        # The program uses nothing from the C++ runtime library; --as-needed
        # keeps it (and libm) out of the list of libraries loaded at every
        # start.  A static program skips the dynamic loader altogether,
        # which is most of what a dynamic one spends before main.
        target_link_options(${target} PRIVATE -Wl,--as-needed -static-libgcc
                            $<$<BOOL:${BRIMWELL_STATIC}>:-static>)
        # The fuzzer's coverage feedback comes from the evaluator's own code.
        if(BRIMWELL_FUZZ AND type STREQUAL "STATIC_LIBRARY")
            target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
    elseif(role STREQUAL "test")
        # Options are given by designated initializers that name only what
        # a test changes.
        target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
        target_link_options(${target} PRIVATE $<$<BOOL:${BRIMWELL_STATIC_TESTS}>:-static>)
    elseif(role STREQUAL "fuzzer")
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        message(FATAL_ERROR "brimwell_options: unknown role ${role} for ${target}")
    endif()
endfunction()
