# The project's own compile and link options: every target takes its
# options from brimwell_options(TARGET ROLE).  Besides the environment's
# CFLAGS, CXXFLAGS and LDFLAGS, three places add flags, each for a reason
# of its own: CMakeLists.txt folds CPPFLAGS into the compiler flags, the
# musl toolchain file (cmake/musl/toolchain.cmake) points the compiler at
# musl's headers and specs, and tests/CMakeLists.txt keeps a GoogleTest
# built from source from failing on its own warnings.  ROLE is "program"
# for the program's own code and what is built like it (the programs the
# whole-program tests run, bench/'s floors), "test" for the test programs,
# "fuzzer" for the libFuzzer driver.
option(BRIMWELL_WERROR "Treat compiler warnings as errors" OFF)
option(BRIMWELL_STATIC "Link the program fully statically" OFF)
# qemu-user (7.2) cannot fork a dynamically linked 32-bit x86 process: the
# child hangs.  The i386 preset, run under it, links the test programs
# statically; the programs they start stay as a packager builds them.
option(BRIMWELL_STATIC_TESTS "Link the test programs statically" OFF)
option(BRIMWELL_SANITIZE
       "Instrument everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# clang's source-based coverage, for the coverage presets
# (cmake/coverage.cmake, doc/development.md).
option(BRIMWELL_COVERAGE
       "Instrument the program's code with clang's source-based coverage, counted as it runs" OFF)
if(BRIMWELL_COVERAGE)
    include(${CMAKE_CURRENT_LIST_DIR}/coverage.cmake)
endif()
option(BRIMWELL_HARDENING "Add the default protections to the environment's flags" ON)
option(BRIMWELL_POSIX_FALLBACKS
       "Use the POSIX fallback for every C library extension, even where it is there, and whole seconds for the file times" OFF)

# Not every toolchain takes every option below: GCC for hppa and alpha has
# no stack protector, and a linker need not know -z or --as-needed.  Each
# is tried once (the result is cached) and left out, with a message, where
# it is refused; warnings count as refusals, since BRIMWELL_WERROR would
# turn them into errors at every compile.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
set(CMAKE_REQUIRED_QUIET ON)
set(CMAKE_REQUIRED_FLAGS -Werror)
# brimwell_probe(VARIABLE KIND OPTION): VARIABLE is OPTION if the compiler
# (KIND "compile") or the linker through it (KIND "link") accepts it, else
# empty.
function(brimwell_probe variable kind option)
    string(MAKE_C_IDENTIFIER "BRIMWELL_ACCEPTS${option}" result)
    if(kind STREQUAL "compile")
        check_cxx_compiler_flag(${option} ${result})
    else()
        check_linker_flag(CXX ${option} ${result})
    endif()
    if(${result})
        set(${variable} ${option} PARENT_SCOPE)
    else()
        set(${variable} "" PARENT_SCOPE)
        message(STATUS "The toolchain refuses ${option}: left out")
    endif()
endfunction()
brimwell_probe(brimwell_stack_protector compile -fstack-protector-strong)
brimwell_probe(brimwell_stack_clash compile -fstack-clash-protection)
brimwell_probe(brimwell_noexecstack link LINKER:-z,noexecstack)
brimwell_probe(brimwell_relro link LINKER:-z,relro)
brimwell_probe(brimwell_as_needed link LINKER:--as-needed)
brimwell_probe(brimwell_static_libgcc link -static-libgcc)
unset(CMAKE_REQUIRED_FLAGS)

# _FORTIFY_SOURCE is added only where nothing defines it yet: a packager's
# flags may define it at any level, as -D or as -Wp,-D (Arch Linux's
# CXXFLAGS carry -Wp,-D_FORTIFY_SOURCE=3), and some compilers define it
# themselves when optimising.  A second definition would be a "redefined"
# warning at every compile.  The compiler is asked, with the flags of the
# build and optimisation on, and asked again at every configure, since the
# flags may have changed.
include(CheckCXXSourceCompiles)
if(BRIMWELL_HARDENING AND NOT BRIMWELL_SANITIZE)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
    set(CMAKE_REQUIRED_FLAGS "-O2 ${CMAKE_CXX_FLAGS_${build_type}}")
    unset(BRIMWELL_FLAGS_DEFINE_FORTIFY CACHE)
    check_cxx_source_compiles("
        #ifndef _FORTIFY_SOURCE
        #error not defined
        #endif
        int main() { return 0; }" BRIMWELL_FLAGS_DEFINE_FORTIFY)
    unset(CMAKE_REQUIRED_FLAGS)
    if(BRIMWELL_FLAGS_DEFINE_FORTIFY)
        message(STATUS "The flags define _FORTIFY_SOURCE already: the build adds none")
    endif()
endif()
unset(CMAKE_REQUIRED_QUIET)

function(brimwell_options target role)
    # 64-bit file offsets and times wherever the C library's headers are
    # included, as struct stat and time_t cross between program and tests:
    # a 32-bit glibc cannot stat() a file dated after 2038-01-19 without
    # _TIME_BITS=64, which it accepts only with _FILE_OFFSET_BITS=64.
    target_compile_definitions(${target} PRIVATE _FILE_OFFSET_BITS=64 _TIME_BITS=64)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                           $<$<BOOL:${BRIMWELL_WERROR}>:-Werror>)
    # Some start files mark the stack executable; no program here needs it.
    target_link_options(${target} PRIVATE ${brimwell_noexecstack})

    if(BRIMWELL_SANITIZE)
        # Without recovery every report ends the process, so undefined
        # behaviour fails the test that reached it instead of scrolling past.
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined
                               -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    elseif(BRIMWELL_HARDENING)
        # The protections cheap enough for a program that every shell
        # conditional starts (bench/hardening-cost measures each).  Immediate
        # binding, which costs more than all of them together, is left to
        # packagers, PIE to the toolchain's default; -fcf-protection would do
        # nothing, as Debian's C start files carry no CET mark.  A packager
        # whose flags bring their own turns this off, as debian/rules does.
        # glibc warns about _FORTIFY_SOURCE without optimisation, and the
        # flags may define it already (above).
        target_compile_options(${target} PRIVATE
                               ${brimwell_stack_protector} ${brimwell_stack_clash})
        if(NOT BRIMWELL_FLAGS_DEFINE_FORTIFY)
            target_compile_definitions(${target} PRIVATE
                $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
        endif()
        target_link_options(${target} PRIVATE ${brimwell_relro})
    endif()

    get_target_property(type ${target} TYPE)
    if(BRIMWELL_COVERAGE)
        brimwell_coverage_options(${target} ${role} ${type})
    endif()
    if(role STREQUAL "program")
        # Exceptions and RTTI would pull in the C++ runtime library for
        # nothing: the program never throws nor asks a type for its name.
        # --as-needed keeps that library (and libm) out of the list loaded
        # at every start; a static program skips the dynamic loader, most
        # of what a dynamic one spends before main.
        target_compile_options(${target} PRIVATE
                               $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
        target_link_options(${target} PRIVATE ${brimwell_as_needed} ${brimwell_static_libgcc}
                            $<$<BOOL:${BRIMWELL_STATIC}>:-static>)
        # An instrumented program carries its sanitizer settings, so that they
        # hold whatever environment a test starts it with.
        if(BRIMWELL_SANITIZE AND type STREQUAL "EXECUTABLE")
            target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
        endif()
        # The fuzzer's coverage feedback comes from the evaluator's own code.
        if(BRIMWELL_FUZZ AND type STREQUAL "STATIC_LIBRARY")
            target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
    elseif(role STREQUAL "test")
        # Options are given by designated initializers that name only what
        # a test changes.  An optimised build compiles the test programs at
        # -O1: the code under test is the program's, built with the build's
        # own optimisation, while the tests' tables of cases would cost most
        # of the compile at -O3 and run no faster for it.  -O1 keeps
        # _FORTIFY_SOURCE and the warnings that need data flow working.
        # The build type None is a distribution's, whose flags optimise.
        target_compile_options(${target} PRIVATE -Wno-missing-field-initializers
                               $<$<CONFIG:Release,None>:-O1>)
        target_link_options(${target} PRIVATE $<$<BOOL:${BRIMWELL_STATIC_TESTS}>:-static>)
    elseif(role STREQUAL "fuzzer")
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        message(FATAL_ERROR "brimwell_options: unknown role ${role} for ${target}")
    endif()
endfunction()
