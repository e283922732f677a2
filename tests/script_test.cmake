# What the tests of the scripts share.
#
# brimwell_outcome(OUTCOME OUTPUT ARGUMENTS...): runs the command that
# ARGUMENTS give execute_process() (COMMAND ..., WORKING_DIRECTORY ...)
# and sets OUTCOME to how it ended, "fails" for a status other than 0,
# "skips" for a script that said SKIPPED:, else "passes"; and OUTPUT to
# what it wrote on both streams.  For the tests of the scripts, whose rows
# name the outcome expected.
function(brimwell_outcome outcome output)
    execute_process(${ARGN} RESULT_VARIABLE status
                    OUTPUT_VARIABLE text ERROR_VARIABLE text)
    if(NOT status EQUAL 0)
        set(${outcome} fails PARENT_SCOPE)
    elseif(text MATCHES "SKIPPED:")
        set(${outcome} skips PARENT_SCOPE)
    else()
        set(${outcome} passes PARENT_SCOPE)
    endif()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

# brimwell_write_news(FILE HEADINGS...): writes to FILE a NEWS with a
# section of one bullet under each heading, newest first.
function(brimwell_write_news file)
    set(text "brimwell NEWS\n")
    foreach(heading IN LISTS ARGN)
        string(REGEX REPLACE "." "-" underline "${heading}")
        string(APPEND text "\n${heading}\n${underline}\n\n* Changes.\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
