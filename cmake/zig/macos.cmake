# A build for macOS with zig, which carries Apple's C headers and the
# libraries a program links to (zig.cmake).  The file for each processor
# beside this one names zig's target and CMake's name of the processor.
# Nothing on this machine runs a macOS program: these builds are compiled
# and linked, never run.
#
# Static libraries are made by zig's own ar and ranlib, which know Mach-O
# objects; binutils' do not.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR ${brimwell_processor})
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)

set(CMAKE_AR ${brimwell_zig} CACHE FILEPATH "" FORCE)
foreach(language IN ITEMS C CXX)
    set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> ar qc <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> ar q <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${language}_ARCHIVE_FINISH "<CMAKE_AR> ranlib <TARGET>")
endforeach()
