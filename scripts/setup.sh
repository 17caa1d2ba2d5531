#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the window and the tests need and the
# machine lacks. Safe to run again: it installs nothing that is already there.
set -euo pipefail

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
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
