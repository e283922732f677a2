# Writes FILE.sha256 beside FILE: its SHA-256 sum and its name, as
# sha256sum writes them and `sha256sum -c FILE.sha256` reads them in the
# directory of both.
#
#   cmake -DFILE=... -P cmake/sha256sum.cmake
file(SHA256 "${FILE}" sum)
get_filename_component(name "${FILE}" NAME)
file(WRITE "${FILE}.sha256" "${sum}  ${name}\n")
