# Writes FILE.sha256 beside FILE: its SHA-256 sum and its name, as
# sha256sum writes them and `sha256sum -c FILE.sha256` reads them in the
# directory of both.  With FILES instead, a list of files in one folder,
# writes SUM_FILE: a line for each, for `sha256sum -c` there (with
# --ignore-missing, where only some of them were downloaded).
#
#   cmake -DFILE=... -P cmake/sha256sum.cmake
#   cmake "-DFILES=...;..." -DSUM_FILE=... -P cmake/sha256sum.cmake
if(DEFINED FILE)
    set(FILES "${FILE}")
    set(SUM_FILE "${FILE}.sha256")
endif()
set(lines "")
foreach(file IN LISTS FILES)
    file(SHA256 "${file}" sum)
    get_filename_component(name "${file}" NAME)
    string(APPEND lines "${sum}  ${name}\n")
endforeach()
file(WRITE "${SUM_FILE}" "${lines}")
