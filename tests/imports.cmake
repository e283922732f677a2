# The functions of translation that the program imports from the C
# library, read from its dynamic symbols with readelf: with translations
# each kind below, without them (BRIMWELL_NLS=OFF) none, so that a build
# that claims to need no gettext has none compiled in.  A static program
# imports nothing, and is skipped.
#
#   cmake -DREADELF=... -DPROGRAM=... -DNLS=ON|OFF [-DSANITIZED=ON] -P imports.cmake
cmake_minimum_required(VERSION 3.25)

# gettext and its variants (dcgettext...), the domain calls and the
# locale's set-up.
set(kinds "gettext$" "^bindtextdomain$" "^textdomain$" "^setlocale$")

execute_process(COMMAND ${READELF} --dyn-syms --wide ${PROGRAM}
                RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} could not read ${PROGRAM} (status ${status}): ${error}")
endif()
# The names of the undefined symbols, without their versions.  A static
# program, position-independent or not, has none.
string(REGEX MATCHALL " UND [^ \n@]+" imports "${symbols}")
list(TRANSFORM imports REPLACE "^ UND " "")
if(NOT imports)
    message(STATUS "SKIPPED: ${PROGRAM} imports nothing: it is linked statically")
    return()
endif()
# The sanitizers' runtime, linked into the program, defines each function
# it intercepts, setlocale and textdomain among them, and reaches the C
# library's own at run time: what the program's code calls is then not
# among its imports.  None may be imported all the same.
if(SANITIZED AND NLS)
    message(STATUS "SKIPPED: the sanitizers' runtime in ${PROGRAM} defines the translation "
                   "functions it intercepts, so its imports cannot show that the program calls them")
    return()
endif()

set(faults "")
foreach(kind IN LISTS kinds)
    set(found "")
    foreach(name IN LISTS imports)
        if(name MATCHES "${kind}")
            list(APPEND found ${name})
        endif()
    endforeach()
    if(NLS AND NOT found)
        string(APPEND faults "\n  nothing that matches ${kind}")
    elseif(NOT NLS AND found)
        string(APPEND faults "\n  ${found}")
    endif()
endforeach()
if(faults AND NLS)
    message(FATAL_ERROR "${PROGRAM} is built with translations, but imports:${faults}")
elseif(faults)
    message(FATAL_ERROR "${PROGRAM} is built without translations, but imports:${faults}")
endif()
message(STATUS "${PROGRAM}: translation imports as NLS=${NLS} wants")
