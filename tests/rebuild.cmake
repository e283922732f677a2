# An incremental build remakes what a changed translation or page source
# feeds, and nothing else: a build rule that loses one of its inputs goes
# unseen by every fresh build, CI's included, and leaves a developer's
# build installing a stale page or catalog.  Here a scratch copy of the
# sources is configured without tests and its pages and catalogs built;
# then, for each row, every output is overwritten with a mark, the row's
# input touched and the same targets built again: the outputs the row
# names must have lost the mark, the others kept it.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P rebuild.cmake
cmake_minimum_required(VERSION 3.25)

foreach(tool IN ITEMS po4a msgfmt)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
        include(${SOURCE_DIR}/cmake/skip.cmake)
        brimwell_skip("${tool} is not installed: the translated pages and catalogs are not built")
        return()
    endif()
endforeach()

set(source ${WORK_DIR}/source)
set(build ${WORK_DIR}/build)
# What the configure reads; no .git, which would tie the copy to this
# clone's history.
file(REMOVE_RECURSE ${WORK_DIR})
foreach(entry IN ITEMS CMakeLists.txt LICENSE README.md NEWS cmake src tests po doc)
    file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${source})
endforeach()

# Each row: the input touched | the outputs it remakes.  The outputs are
# those of the build tree; de stands for every language.
set(page doc/brimwell.1)
set(translated_page share/man/de/man1/brimwell.1)
set(catalog share/locale/de/LC_MESSAGES/brimwell.mo)
set(outputs ${page} ${translated_page} ${catalog})
set(rows
    "po/man/de.po|${translated_page}"
    "doc/brimwell.1.in|${page},${translated_page}"
    "po/de.po|${catalog}")

# build(STEP): builds the pages and catalogs, failing the test if that fails.
function(build step)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                            --target brimwell_man_pages brimwell_catalogs
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the build ${step} failed:\n${output}")
    endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR}
                        -DBUILD_TESTING=OFF
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the scratch copy failed:\n${output}")
endif()
build("of the scratch copy")

set(mark "not remade\n")
set(failures "")
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 input)
    list(GET row 1 remade)
    string(REPLACE "," ";" remade "${remade}")
    foreach(output IN LISTS outputs)
        file(WRITE ${build}/${output} "${mark}")
    endforeach()
    # Newer than every mark: a file's time is the clock's last tick, and
    # one the same as its output's leaves the output up to date.
    list(GET outputs -1 last)
    file(TIMESTAMP ${build}/${last} marked "%s%f" UTC)
    set(touched ${marked})
    while(NOT touched GREATER marked)
        file(TOUCH ${source}/${input})
        file(TIMESTAMP ${source}/${input} touched "%s%f" UTC)
    endwhile()
    build("after touching ${input}")
    foreach(output IN LISTS outputs)
        file(READ ${build}/${output} text)
        if(output IN_LIST remade AND text STREQUAL mark)
            string(APPEND failures "\n  ${input} changed, but ${output} was not remade")
        elseif(NOT output IN_LIST remade AND NOT text STREQUAL mark)
            string(APPEND failures "\n  ${input} changed, and ${output} was remade needlessly")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "an incremental build does not follow its inputs:${failures}")
endif()
