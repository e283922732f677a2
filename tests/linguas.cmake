# The languages that po/LINGUAS and po/man/LINGUAS list, for which the
# build makes the catalogs and the manual pages and the suite tests them,
# against the PO files beside each: one a language, no more, no fewer.  A
# PO file left out of LINGUAS would be neither built, installed nor
# tested, and nothing else would notice.  A manual page quotes its
# language's catalog, so each language of po/man/LINGUAS is one of
# po/LINGUAS too.
#
#   cmake -DSOURCE_DIR=... -P linguas.cmake
cmake_minimum_required(VERSION 3.25)

set(faults "")
set(folders po po/man)
set(names catalogs pages)
foreach(folder name IN ZIP_LISTS folders names)
    file(STRINGS ${SOURCE_DIR}/${folder}/LINGUAS listed REGEX "^[^#]")
    file(GLOB translations RELATIVE ${SOURCE_DIR}/${folder} ${SOURCE_DIR}/${folder}/*.po)
    list(TRANSFORM translations REPLACE "\\.po$" "")
    list(SORT listed)
    list(SORT translations)
    if(NOT listed STREQUAL translations)
        string(APPEND faults "\n  ${folder}/LINGUAS lists \"${listed}\", "
                             "but ${folder}/ holds the PO files of \"${translations}\"")
    endif()
    set(${name} "${listed}")
endforeach()
foreach(language IN LISTS pages)
    if(NOT language IN_LIST catalogs)
        string(APPEND faults "\n  po/man/LINGUAS lists ${language}, which po/LINGUAS does not")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "the languages are wrong:${faults}")
endif()
