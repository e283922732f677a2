# The processor that the programs of a cross build are for, read from
# their headers: a toolchain file that named the wrong processor would
# build programs that are still of the right kind of file, and that no
# run here need notice (a macOS program is never run, and qemu-user for
# a like processor could run it).  What each build must hold comes from
# the table below, keyed by the build folder's name, which is the
# preset's: not from the toolchain file under test.
#
# The build checked is the one that BRIMWELL_MUSL_BUILD,
# BRIMWELL_FOREIGN_BUILD or BRIMWELL_MACOS_BUILD names (the test presets
# ci-PRESET), else this one; one that the table does not know, as a build
# for this machine, is skipped.  The programs of a static build (presets
# static-ARCH) must also be static: no program header of theirs may name
# a program interpreter, the dynamic loader that the kernel would start.
#
#   cmake -DBUILD_DIR=... -DPROGRAMS=... -P processor.cmake
cmake_minimum_required(VERSION 3.25)

# Each row: the preset | the file format, its word size and byte order,
# and the processor: ELF's e_machine or Mach-O's cputype, with for ARM the
# bits of e_flags that name the floating-point ABI.
set(rows
    "i386|elf 32 lsb 3"                   # EM_386
    "armel|elf 32 lsb 40 0x600 0x200"     # EM_ARM, soft-float
    "armhf|elf 32 lsb 40 0x600 0x400"     # EM_ARM, hard-float
    "arm64|elf 64 lsb 183"                # EM_AARCH64
    "mipsel|elf 32 lsb 8"                 # EM_MIPS
    "mips64el|elf 64 lsb 8"               # EM_MIPS
    "ppc64el|elf 64 lsb 21"               # EM_PPC64
    "riscv64|elf 64 lsb 243"              # EM_RISCV
    "s390x|elf 64 msb 22"                 # EM_S390
    "hppa|elf 32 msb 15"                  # EM_PARISC
    "powerpc|elf 32 msb 20"               # EM_PPC
    "alpha|elf 64 lsb 0x9026"             # EM_ALPHA, as Linux numbers it
    "macos-x86_64|macho 64 lsb 0x1000007" # CPU_TYPE_X86_64
    "macos-arm64|macho 64 lsb 0x100000c"  # CPU_TYPE_ARM64
    # The static programs built by zig for musl, which must besides ask
    # for no dynamic loader.
    "static-amd64|elf 64 lsb 62"                  # EM_X86_64
    "static-i386|elf 32 lsb 3"                    # EM_386
    "static-armel|elf 32 lsb 40 0x600 0x200"      # EM_ARM, soft-float
    "static-armhf|elf 32 lsb 40 0x600 0x400"      # EM_ARM, hard-float
    "static-arm64|elf 64 lsb 183"                 # EM_AARCH64
    "static-mipsel|elf 32 lsb 8"                  # EM_MIPS
    "static-mips64el|elf 64 lsb 8"                # EM_MIPS
    "static-powerpc|elf 32 msb 20"                # EM_PPC
    "static-ppc64el|elf 64 lsb 21"                # EM_PPC64
    "static-riscv64|elf 64 lsb 243"               # EM_RISCV
    "static-s390x|elf 64 msb 22"                  # EM_S390
    "static-loong64|elf 64 lsb 258")              # EM_LOONGARCH

set(build "${BUILD_DIR}")
foreach(variable IN ITEMS BRIMWELL_MUSL_BUILD BRIMWELL_FOREIGN_BUILD BRIMWELL_MACOS_BUILD)
    if(NOT "$ENV{${variable}}" STREQUAL "")
        set(build "$ENV{${variable}}")
    endif()
endforeach()
get_filename_component(preset "${build}" NAME)
set(expected "")
foreach(row IN LISTS rows)
    if(row MATCHES "^${preset}\\|(.*)$")
        string(REPLACE " " ";" expected "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT expected)
    message(STATUS "SKIPPED: ${build} is no build of a preset for another processor")
    return()
endif()
list(POP_FRONT expected format bits order machine mask flags)

# integer(VARIABLE HEX OFFSET SIZE): the SIZE-byte integer at OFFSET of
# the bytes HEX, in the byte order of the table's row.
function(integer variable hex offset size)
    math(EXPR start "${offset} * 2")
    math(EXPR length "${size} * 2")
    string(SUBSTRING "${hex}" ${start} ${length} bytes)
    if(order STREQUAL "lsb")
        string(REGEX REPLACE "(..)" "\\1;" pairs "${bytes}")
        list(REVERSE pairs)
        string(JOIN "" bytes ${pairs})
    endif()
    math(EXPR value "0x${bytes}")
    set(${variable} ${value} PARENT_SCOPE)
endfunction()

set(failures "")
set(checked "")
foreach(program IN LISTS PROGRAMS)
    set(path ${build}/${program})
    if(NOT EXISTS ${path})
        # A build for macOS makes brimwell alone.
        if(program STREQUAL "brimwell")
            string(APPEND failures "\n  ${path} is missing")
        endif()
        continue()
    endif()
    list(APPEND checked ${program})
    file(READ ${path} hex LIMIT 4096 HEX)
    # The magic number, then the word size and the byte order.
    if(format STREQUAL "elf")
        math(EXPR class "${bits} / 32")
        if(order STREQUAL "lsb")
            set(data 1)
        else()
            set(data 2)
        endif()
        set(header "7f454c460${class}0${data}")
        integer(found_machine "${hex}" 18 2)
        # e_flags follows the entry point and two offsets of a word each.
        math(EXPR flags_offset "24 + 3 * ${bits} / 8")
        integer(found_flags "${hex}" ${flags_offset} 4)
    else()
        set(header "cffaedfe")
        integer(found_machine "${hex}" 4 4)
    endif()
    # PT_INTERP among the program headers, whose table the ELF header
    # places: its offset after the entry point, the size and number of
    # its entries after e_flags and the ELF header's own size.
    set(interpreter NO)
    if(format STREQUAL "elf" AND preset MATCHES "^static-")
        math(EXPR word "${bits} / 8")
        math(EXPR table_offset "24 + ${word}")
        integer(table "${hex}" ${table_offset} ${word})
        math(EXPR entry_offset "${flags_offset} + 6")
        integer(entry_size "${hex}" ${entry_offset} 2)
        math(EXPR count_offset "${flags_offset} + 8")
        integer(entries "${hex}" ${count_offset} 2)
        foreach(entry RANGE 1 ${entries})
            math(EXPR at "${table} + (${entry} - 1) * ${entry_size}")
            integer(type "${hex}" ${at} 4)
            if(type EQUAL 3)
                set(interpreter YES)
            endif()
        endforeach()
    endif()
    math(EXPR machine "${machine}")
    string(FIND "${hex}" "${header}" at)
    if(NOT at EQUAL 0)
        string(SUBSTRING "${hex}" 0 12 start)
        string(APPEND failures "\n  ${path} is no ${bits}-bit ${order} ${format} "
                               "program (it starts ${start})")
    elseif(NOT found_machine EQUAL machine)
        string(APPEND failures "\n  ${path} is for processor ${found_machine}, "
                               "not ${machine}")
    elseif(interpreter)
        string(APPEND failures "\n  ${path} is not static: it names a program interpreter")
    elseif(mask)
        math(EXPR found_flags "${found_flags} & ${mask}")
        math(EXPR flags "${flags}")
        if(NOT found_flags EQUAL flags)
            string(APPEND failures "\n  ${path} has the flags ${found_flags} of mask "
                                   "${mask}, not ${flags}")
        endif()
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the ${preset} build holds programs other than its "
                        "preset's:${failures}")
endif()
message(STATUS "${build}: ${checked}: ${bits}-bit ${order} ${format} for processor ${machine}")
