# The checks of po/man/check-page, run on small pages, PO files, scratch
# installations and rewrapping scripts made here, one fault a row: the
# suite's own translations show them only pages that are right.  Where man
# is missing, the checks that run it must skip.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPYTHON3=... -DMAN=... -P check_page.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(scratch ${WORK_DIR})
file(REMOVE_RECURSE ${scratch})
set(header "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n")
set(title ".TH BRIMWELL 1 2000-01-01 \"brimwell 1.0\" \"Commands\"\n")
file(WRITE ${scratch}/english.1 "${title}.SH NAME\nbrimwell \\- evaluates\n"
                                ".SH DESCRIPTION\nRun \\fBbrimwell \\-n x\\fP.\n")
file(WRITE ${scratch}/two.1 "${title}.SH NOM\nbrimwell \\- évalue\n"
                            ".SH DESCRIPTION\nLancez \\fBbrimwell \\-n x\\fP.\n")
file(WRITE ${scratch}/one.1 "${title}.SH NOM\nbrimwell \\- évalue\n"
                            "Lancez \\fBbrimwell \\-n x\\fP.\n")
# A PO file of a bold command, a bold expression whose words are shorter
# than four letters (kept like an operator) and an example block, as it is
# kept and with each changed; a catalog, and PO files that quote it or not.
set(command "msgid \"Run B<brimwell -n x>.\"\n")
set(expression "msgid \"B<! abc -a b -o c> is true.\"\n")
set(example "#, no-wrap\nmsgid \"\"\n\"a\\n\"\n\"b\\n\"\n")
file(WRITE ${scratch}/kept.po "${header}${command}msgstr \"Lancez B<brimwell -n x>.\"\n\n"
                              "${expression}msgstr \"B<! abc -a b -o c> est vrai.\"\n\n"
                              "${example}msgstr \"\"\n\"a\\n\"\n\"b\\n\"\n")
file(WRITE ${scratch}/unbold.po "${header}${command}msgstr \"Lancez brimwell -n x.\"\n")
file(WRITE ${scratch}/reordered.po "${header}${expression}msgstr \"B<! abc -o b -a c> est vrai.\"\n")
file(WRITE ${scratch}/example.po "${header}${example}msgstr \"\"\n\"a\\n\"\n\"c\\n\"\n")
file(WRITE ${scratch}/catalog.po
     "${header}msgid \"argument expected\\n\"\nmsgstr \"argument attendu\\n\"\n")
set(quote "msgid \"It prints B<argument expected>.\"\n")
file(WRITE ${scratch}/quoting.po "${header}${quote}msgstr \"Il affiche B<argument attendu>.\"\n")
file(WRITE ${scratch}/misquoting.po "${header}${quote}msgstr \"Il affiche B<argument manquant>.\"\n")
# Installations with the English page and the French one, the English
# alone, or the English in the place of the French too.
file(MAKE_DIRECTORY ${scratch}/both/man1 ${scratch}/both/fr/man1 ${scratch}/english-only/man1
                    ${scratch}/english-twice/man1 ${scratch}/english-twice/fr/man1)
file(COPY_FILE ${scratch}/english.1 ${scratch}/english-twice/man1/brimwell.1)
file(COPY_FILE ${scratch}/english.1 ${scratch}/english-twice/fr/man1/brimwell.1)
file(COPY_FILE ${scratch}/english.1 ${scratch}/both/man1/brimwell.1)
file(COPY_FILE ${scratch}/two.1 ${scratch}/both/fr/man1/brimwell.1)
file(COPY_FILE ${scratch}/english.1 ${scratch}/english-only/man1/brimwell.1)
# Rewrapping scripts that keep the page, change a word or fail; a page of
# short lines, one with a line longer than 80 bytes and one with a line
# that ends in a blank; and a man that
# fails without a word.
file(WRITE ${scratch}/keeps.pl "print while <STDIN>;\n")
file(WRITE ${scratch}/rewords.pl "while (<STDIN>) { s/first/second/; print }\n")
file(WRITE ${scratch}/fails.pl "exit 1;\n")
file(WRITE ${scratch}/short.1 "${title}.SH NAME\nbrimwell \\- the first line\n")
string(REPEAT " word" 20 words)
file(WRITE ${scratch}/long.1 "${title}.SH NAME\nbrimwell \\-${words}\n")
file(WRITE ${scratch}/blank.1 "${title}.SH NAME\nbrimwell \\- a line that ends in a blank \n")
file(WRITE ${scratch}/failing-man/man "#!/bin/sh\nexit 2\n")
file(CHMOD ${scratch}/failing-man/man PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Each row: the check and its arguments, apart by "," and relative to the
# scratch folder | a folder put first in PATH | whether it passes.  The
# checks that run man skip without it.  An installation that passes is
# this tree's (doc.manual_LANG_opens_with_man_when_installed): with pages
# as small as these, LANGUAGE=fr man opened the English one.
set(rows
    "structure,english.1,two.1,kept.po||passes"
    "structure,english.1,one.1,kept.po||fails"
    "structure,english.1,two.1,unbold.po||fails"
    "structure,english.1,two.1,reordered.po||fails"
    "structure,english.1,two.1,example.po||fails"
    "diagnostics,quoting.po,catalog.po||passes"
    "diagnostics,misquoting.po,catalog.po||fails"
    "diagnostics,kept.po,catalog.po||fails"
    "installed,english-only,fr,two.1||fails"
    "installed,both,fr,english.1||fails"
    "installed,english-twice,fr,english.1||fails"
    "tidy,keeps.pl,short.1||passes"
    "tidy,rewords.pl,short.1||fails"
    "tidy,keeps.pl,long.1||fails"
    "tidy,keeps.pl,blank.1||fails"
    "tidy,fails.pl,short.1||fails"
    "tidy,keeps.pl,short.1|failing-man|fails")

set(failures "")
foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" row "${row}")
    set(words "${CMAKE_MATCH_1}")
    set(first "${CMAKE_MATCH_2}")
    set(expected ${CMAKE_MATCH_3})
    string(REPLACE "," ";" words_list "${words}")
    list(POP_FRONT words_list check)
    if(NOT MAN AND check MATCHES "^(installed|tidy)$")
        set(expected skips)
    endif()
    set(path "$ENV{PATH}")
    if(first)
        set(path "${scratch}/${first}:${path}")
    endif()
    set(arguments "")
    foreach(word IN LISTS words_list)
        if(EXISTS ${scratch}/${word})
            set(word ${scratch}/${word})
        endif()
        list(APPEND arguments ${word})
    endforeach()
    brimwell_outcome(outcome output COMMAND ${CMAKE_COMMAND} -E env PATH=${path}
                     ${PYTHON3} ${SOURCE_DIR}/po/man/check-page ${check} ${arguments})
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "\n  ${words} (PATH from ${first}): it ${outcome}\n${output}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "po/man/check-page is wrong:${failures}")
endif()
