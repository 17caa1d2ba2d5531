#!/usr/bin/env bash
# setup_purposes.sh SOURCE-DIR WORK-DIR: runs scripts/setup.sh for each purpose against stand-ins
# for dpkg, dpkg-query, apt-get, update-alternatives and sudo that record what they are asked and
# report every package missing, and a scratch folder of apt's source entries, and checks what each
# purpose would change: opening the window asks
# for the build, Qt and the virtual display and nothing of the tests, fuzzing or cross builds, and
# only the cross step adds a dpkg architecture and source packages; an unknown purpose is refused
# before anything is asked.
set -euo pipefail

source=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin"

# To standard error, since some checks run inside a command substitution.
fail() { echo "setup_purposes: $*" >&2; exit 1; }

# Each stand-in appends its arguments, one call a line, to WORK/calls.
for tool in dpkg dpkg-query apt-get update-alternatives; do
    cat >"$work/bin/$tool" <<STUB
#!/bin/sh
echo "$tool \$*" >>"$work/calls"
[ "$tool" != dpkg-query ] || exit 1
STUB
    chmod +x "$work/bin/$tool"
done
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/sudo"

# A scratch copy of apt's source entries, so that no run here changes the machine's own.
mkdir -p "$work/sources"
debian_entry='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main'
export SURFACE_APT_SOURCES="$work/sources"
fresh_sources() { printf '%s\n' "$debian_entry" >"$work/sources/debian.sources"; }
source_types() { grep '^Types:' "$work/sources/debian.sources"; }

# The packages setup.sh asks apt-get to install for PURPOSE..., one a line.
asked() {
    : >"$work/calls"
    fresh_sources
    PATH="$work/bin:$PATH" bash "$source/scripts/setup.sh" "$@" >/dev/null ||
        fail "setup.sh $* failed"
    grep '^apt-get .* install ' "$work/calls" | sed 's/.* install //' | tr ' ' '\n' |
        grep -v '^-' | sort -u
}
added_architecture() { grep -q '^dpkg --add-architecture' "$work/calls"; }

# Whether package NAME is in the list on standard input.
has() { grep -qx -- "$1"; }

run=$(asked run)
for package in cmake g++ qt6-base-dev xvfb xdotool; do
    has "$package" <<<"$run" || fail "run does not ask for $package"
done
for package in lintian libmpfr-dev clang wine qemu-user g++-aarch64-linux-gnu libpng-dev:arm64 \
    libgtest-dev libgmock-dev libbenchmark-dev; do
    ! has "$package" <<<"$run" || fail "run asks for $package"
done
! added_architecture || fail "run adds a dpkg architecture"
[ "$(source_types)" = "Types: deb" ] || fail "run changes apt's source entries: $(source_types)"

test_packages=$(asked test)
for package in $run lintian man-db libmpfr-dev librsvg2-bin libgtest-dev libgmock-dev; do
    has "$package" <<<"$test_packages" || fail "test does not ask for $package"
done

bench=$(asked bench)
for package in $run libbenchmark-dev libgtest-dev gnuplot-nox; do
    has "$package" <<<"$bench" || fail "bench does not ask for $package"
done
! has wine <<<"$test_packages" || fail "test alone asks for the cross builds' wine"
! added_architecture || fail "test adds a dpkg architecture"

web=$(asked web)
for package in cmake emscripten chromium firefox-esr python3-websocket; do
    has "$package" <<<"$web" || fail "web does not ask for $package"
done
for package in qt6-base-dev wine clang; do
    ! has "$package" <<<"$web" || fail "web asks for $package"
done
for package in emscripten chromium firefox-esr; do
    has "$package" <<<"$test_packages" || fail "test does not ask for the web purpose's $package"
done

fuzz=$(asked fuzz)
has clang <<<"$fuzz" || fail "fuzz does not ask for clang"
! has qt6-base-dev <<<"$fuzz" || fail "fuzz asks for Qt"

cross=$(asked cross)
has wine <<<"$cross" && has libpng-dev:arm64 <<<"$cross" || fail "cross lacks its toolchains"
added_architecture || fail "cross does not add the arm64 architecture"
[ "$(source_types)" = "Types: deb deb-src" ] ||
    fail "cross does not add source packages to apt's entries: $(source_types)"

everything=$(asked)
for package in $run $test_packages $bench $web $fuzz $cross; do
    has "$package" <<<"$everything" || fail "setup.sh with no purpose does not ask for $package"
done

: >"$work/calls"
status=0
PATH="$work/bin:$PATH" bash "$source/scripts/setup.sh" run nonsense >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "an unknown purpose ended with $status, not 2"
[ ! -s "$work/calls" ] || fail "an unknown purpose still asked: $(cat "$work/calls")"
echo "setup_purposes: each purpose asks for its own packages; only cross adds an architecture"
