# brimwell_gzip(FILE TARGET): makes FILE.gz beside FILE with gzip -9n, the
# compression Debian policy asks for: -n leaves out the name and the time
# stamp, so that each build makes the same bytes.
find_program(GZIP gzip REQUIRED)
function(brimwell_gzip file target)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND ${GZIP} -9nkf ${file}
        DEPENDS ${file}
        COMMENT "Compressing ${file}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
