#!/usr/bin/env bash
# Installs, from Debian's packages, what one purpose needs and the machine lacks, and nothing else.
# Safe to run again: it installs nothing that is already there.
#
# usage: scripts/setup.sh [PURPOSE...]     PURPOSE: run, test, web, bench, fuzz, cross (none: all six)
#   run     build the program and open its window, on a virtual display where there is none
#   test    the unit, window and package suites, and the page's (scripts/test.sh adds fuzz and
#           cross)
#   web     the page built with emscripten and its tests in real browsers
#   bench   the benchmarks, the start-up one on a virtual display
#   fuzz    the fuzz target, built with clang and its sanitizers
#   cross   the arm64 and Windows builds and their emulators; only this purpose changes the
#           system's configuration (the arm64 architecture for dpkg, MinGW-w64's alternatives,
#           apt's source packages for the Windows build's libpng)
set -euo pipefail

sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"

# Every purpose builds the core and surface-render.
build=(cmake ninja-build g++ pkg-config libpng-dev)

# Building the window with the run preset (no tests, no benchmarks), its manual pages, and showing
# it without a display: a virtual display, the tools that see it answer, find the window and take
# its screenshot. test and bench start from here.
run=(
    qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev fonts-liberation2
    help2man
    xvfb xauth xdotool x11-utils imagemagick dbus
)

test=(
    # the unit tests
    libgtest-dev libgmock-dev
    # the reference values of cos and sin
    libmpfr-dev
    # the layout check of the C++ sources
    clang-format
    # the order of surface-render's system calls in its output test
    strace
    # surface-render's SVG read as XML and rasterised to compare it with its PNG
    python3 librsvg2-bin
    # the launcher's check and the Debian package's computed dependencies, Debian's package
    # checker and the manual pages rendered
    desktop-file-utils dpkg-dev lintian man-db
    # the window on the desktop's accessibility bus, walked by a screen reader's library; the
    # software centres' metainfo check
    dbus at-spi2-core python3-pyatspi appstream
    # the screen reader test: Orca speaking through speech-dispatcher and espeak-ng, a window
    # manager that gives the window the focus, and gsettings to turn toolkit accessibility on
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox
    gsettings-desktop-schemas libglib2.0-bin
    # a virtual screen split into monitors (xrandr)
    x11-xserver-utils
)

bench=(
    # the benchmarks, and the tests that the release preset they build with configures
    libbenchmark-dev libgtest-dev libgmock-dev
    # the yardstick of the PNG benchmarks
    gnuplot-nox
    # the session bus a desktop has, for the start-up benchmark, and the X input it fakes
    dbus libxtst-dev
)

web=(
    # the page's compiler, and the Node.js that runs it (Debian's, whose modules it looks for)
    emscripten nodejs
    # the browsers the page is tested in: Chromium driven over its DevTools protocol from Python,
    # Firefox for a screenshot in a second engine; and the virtual display and accessibility bus
    # that the screen reader's run of the page needs (with the test purpose's Orca)
    chromium firefox-esr python3 python3-websocket xvfb xauth dbus at-spi2-core
)

fuzz=(clang libclang-rt-14-dev)

cross=(
    # arm64 run under qemu (which finds the arm64 loader, C and C++ libraries where multiarch puts
    # them), Windows x86-64 (MinGW-w64) run under wine, and the GoogleTest sources that the
    # Windows build compiles for itself
    g++-aarch64-linux-gnu qemu-user libstdc++6:arm64 libpng-dev:arm64 libgtest-dev:arm64
    g++-mingw-w64-x86-64 wine wine64 googletest
    # the Windows build's libpng, built from Debian's own source package against Debian's MinGW
    # zlib (apt-get source needs dpkg-dev); the Windows icon made from the picture; the Windows
    # window under wine on a virtual display, driven by xdotool and compared by ImageMagick, and the
    # icon's and the pointer shape's checks (python3, XFixes)
    libz-mingw-w64-dev dpkg-dev imagemagick xvfb xauth xdotool x11-utils python3 libxfixes3
)

usage() { echo "usage: scripts/setup.sh [run|test|web|bench|fuzz|cross]..." >&2; exit 2; }

(($#)) || set -- run test web bench fuzz cross
packages=("${build[@]}")
for purpose in "$@"; do
    case $purpose in
        run) packages+=("${run[@]}") ;;
        test) packages+=("${run[@]}" "${test[@]}" "${web[@]}") ;;
        web) packages+=("${web[@]}") ;;
        bench) packages+=("${run[@]}" "${bench[@]}") ;;
        fuzz) packages+=("${fuzz[@]}") ;;
        cross) packages+=("${cross[@]}") ;;
        *) usage ;;
    esac
done
cross_wanted=false
for purpose in "$@"; do [ "$purpose" != cross ] || cross_wanted=true; done

# The arm64 libraries come through Debian's multiarch; apt lists them only once the architecture
# is known, so the update below runs after it is added.
if $cross_wanted; then
    dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
fi

# The Windows build compiles libpng from Debian's source package: apt lists source packages only
# where a source entry says "deb-src", so the Debian entries get that type beside "deb".
# SURFACE_APT_SOURCES names another folder of entries (the set-up's own test gives a scratch one).
sources_changed=""
if $cross_wanted; then
    for f in "${SURFACE_APT_SOURCES:-/etc/apt/sources.list.d}"/*.sources; do
        [ -e "$f" ] && grep -q '^Types: *deb *$' "$f" || continue
        $sudo sed -i 's/^Types: *deb *$/Types: deb deb-src/' "$f"
        sources_changed=1
    done
fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})) || [ -n "$sources_changed" ]; then
    $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
fi
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    # Quiet unless it fails: apt's notes on stderr (debconf's among them) are shown only then.
    # Another apt on the machine holds the lock for a while; this one waits for it.
    log=$(DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 \
        install -y -qq --no-install-recommends \
        "${missing[@]}" 2>&1) || { echo "$log" >&2; exit 1; }
fi

# GoogleTest needs std::mutex, which MinGW-w64's GCC has in its POSIX thread model only: make that
# the one that the plain x86_64-w64-mingw32-gcc and -g++ run.
if $cross_wanted; then
    for tool in gcc g++; do
        posix=/usr/bin/x86_64-w64-mingw32-$tool-posix
        if [ -x "$posix" ] && [ "$(readlink -f "/usr/bin/x86_64-w64-mingw32-$tool")" != "$posix" ]; then
            $sudo update-alternatives --quiet --set "x86_64-w64-mingw32-$tool" "$posix"
        fi
    done
fi
