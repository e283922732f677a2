# Sourced by bench/run and bench/hardening-cost: the one way both build what
# they measure and count its instructions.  Builds go under build/bench/,
# and their output to build/bench/bench.log.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$root/build/bench
log=$work/bench.log
mkdir -p "$work"

say() { printf 'bench: %s\n' "$*" >&2; }
die() { say "$*"; exit 2; }
# in_locale SETTING COMMAND...: runs COMMAND with only SETTING and PATH set.
in_locale() { env -i "$1" PATH=/usr/bin:/bin "${@:2}"; }

# build PRESET DIR [CMAKE_ARGUMENT...]: configures DIR afresh with PRESET,
# the floors and without tests, under the flags of the environment (CMake
# reads them at the first configure only), and builds it.  Every program is
# built for /usr, where a distribution's package puts it, so that all look
# for their catalogs in the same place.
build() {
    say "building the $1 preset in $2"
    rm -rf "$2"
    (cd "$root" && cmake --preset "$1" -B "$2" -DBRIMWELL_BENCH=ON \
        -DBUILD_TESTING=OFF -DBRIMWELL_TEST_PROGRAMS=OFF -DCMAKE_INSTALL_PREFIX=/usr "${@:3}") >>"$log" 2>&1 ||
        die "configuring $2 failed (see $log)"
    cmake --build "$2" -j 2 >>"$log" 2>&1 || die "building $2 failed (see $log)"
}

# with_hardening COMMAND...: runs COMMAND with the flags that debian/rules
# builds the package with (dpkg-buildflags under hardening=+all), from the
# top of the tree.
with_hardening() {
    (cd "$root" && eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" &&
        "$@")
}
# build_hardened DIR: the program as the package builds it, with its floors:
# those flags alone, no protections of the project's own, build type None.
build_hardened() {
    with_hardening build release "$1" -DCMAKE_BUILD_TYPE=None -DBRIMWELL_HARDENING=OFF
}

# ir SETTING STATUS COMMAND...: instructions the whole process executed,
# dynamic loader included, in the locale SETTING; the process must end with
# STATUS.
ir() {
    local setting=$1 expected=$2 status=0
    shift 2
    in_locale "$setting" valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        --log-file="$work/callgrind.txt" "$@" >/dev/null 2>&1 || status=$?
    (( status == expected )) ||
        die "${*:1:4} ... ended with $status under callgrind in $setting, expected $expected"
    awk '/ refs:/ { gsub(",", "", $NF); print $NF }' "$work/callgrind.txt"
}
