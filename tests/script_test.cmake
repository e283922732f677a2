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

# brimwell_deb(ROOT DPKG_DEB): makes ROOT.deb of the scratch tree ROOT,
# which holds its DEBIAN/control, with dpkg-deb -b: every folder in mode
# 0755 whatever the umask, every file in the mode it has, all of them
# root's.
function(brimwell_deb root dpkg_deb)
    file(GLOB_RECURSE folders LIST_DIRECTORIES true ${root}/*)
    foreach(folder IN LISTS folders ITEMS ${root})
        if(IS_DIRECTORY ${folder})
            file(CHMOD ${folder} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                 GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        endif()
    endforeach()
    execute_process(COMMAND ${dpkg_deb} --root-owner-group -b ${root} ${root}.deb
                    OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb -b ${root}: ${error}")
    endif()
endfunction()

# brimwell_git_of_its_own(): every git that the script runs from here on
# reads no one's settings (signing, hooks, the first branch's name) and
# commits with a fixed author.
function(brimwell_git_of_its_own)
    set(ENV{GIT_CONFIG_NOSYSTEM} 1)
    set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
    foreach(role IN ITEMS AUTHOR COMMITTER)
        set(ENV{GIT_${role}_NAME} "brimwell tests")
        set(ENV{GIT_${role}_EMAIL} "tests@example.org")
    endforeach()
endfunction()
