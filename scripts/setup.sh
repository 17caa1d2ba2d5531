#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the window and the tests need and the
# machine lacks. Safe to run again: it installs nothing that is already there.
set -euo pipefail

sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"

packages=(
    # build
    cmake ninja-build g++ pkg-config
    # core, tools, tests, benchmarks
    libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
    # the reference values of cos and sin in the tests
    libmpfr-dev
    # the window
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2
    # running the window without a display, driving it and looking at it
    xvfb xauth xdotool x11-utils imagemagick
    # fuzzing and sanitizers
    clang libclang-rt-14-dev
    # the end-to-end test's close request to the window, sent as a window manager sends it
    libx11-dev
    # the launcher's check and the Debian package's computed dependencies
    desktop-file-utils dpkg-dev
    # the window on the desktop's accessibility bus, walked by a screen reader's library; the
    # software centres' metainfo check
    dbus at-spi2-core python3-pyatspi appstream
    # the screen reader test: Orca speaking through speech-dispatcher and espeak-ng, a window
    # manager that gives the window the focus, and gsettings to turn toolkit accessibility on
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox
    gsettings-desktop-schemas libglib2.0-bin
    # the cross builds: arm64 run under qemu (which finds the arm64 loader, C and C++ libraries
    # where multiarch puts them), Windows x86-64 (MinGW-w64) run under wine, and the GoogleTest
    # sources that the Windows build compiles for itself
    g++-aarch64-linux-gnu qemu-user libstdc++6:arm64 libpng-dev:arm64 libgtest-dev:arm64
    g++-mingw-w64-x86-64 wine wine64 googletest
)

# The arm64 libraries come through Debian's multiarch; apt lists them only once the architecture
# is known, so the update below runs after it is added.
dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    $sudo apt-get update -qq
    # Quiet unless it fails: apt's notes on stderr (debconf's among them) are shown only then.
    log=$(DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" 2>&1) || { echo "$log" >&2; exit 1; }
fi

# GoogleTest needs std::mutex, which MinGW-w64's GCC has in its POSIX thread model only: make that
# the one that the plain x86_64-w64-mingw32-gcc and -g++ run.
for tool in gcc g++; do
    posix=/usr/bin/x86_64-w64-mingw32-$tool-posix
    if [ -x "$posix" ] && [ "$(readlink -f "/usr/bin/x86_64-w64-mingw32-$tool")" != "$posix" ]; then
        $sudo update-alternatives --quiet --set "x86_64-w64-mingw32-$tool" "$posix"
    fi
done
