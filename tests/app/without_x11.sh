#!/usr/bin/env bash
# without_x11.sh SOURCE BUILD GENERATOR CXX: configures SOURCE in BUILD as if the machine had no
# X11 nor fontconfig (-DCMAKE_DISABLE_FIND_PACKAGE_X11=ON and _Fontconfig=ON, as on macOS), builds
# the window and its widget tests of the form there and runs the tests on the offscreen platform.
# The configure must say once that the tests on a virtual X display are left out, and nothing built
# may link Xlib or fontconfig of its own.
set -euo pipefail

source_dir="$1"
build="$2"
generator="$3"
cxx="$4"

fail() {
    echo "without_x11: $*" >&2
    exit 1
}

mkdir -p "$build"
log="$build/configure.log"
cmake -S "$source_dir" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DSURFACE_WERROR=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_Fontconfig=ON >"$log" 2>&1 || {
    cat "$log" >&2
    fail "the configure without X11 failed"
}

left_out="$(grep -c "tests of the program on a virtual X display are left out" "$log" || true)"
[[ "$left_out" == 1 ]] ||
    fail "the configure said $left_out times, not once, that the X display's tests are left out"

targets=(form_tests surface-plot)
cmake --build "$build" --target "${targets[@]}" -j 3 >"$build/build.log" 2>&1 || {
    tail -n 40 "$build/build.log" >&2
    fail "the build without X11 failed"
}

for binary in "$build/tests/app/form_tests" "$build/app/surface-plot"; do
    needed="$(readelf -d "$binary" | grep NEEDED || true)"
    if grep -qi 'libX11' <<<"$needed"; then
        fail "$(basename "$binary") links Xlib"
    fi
    if grep -qi 'libfontconfig' <<<"$needed"; then
        fail "$(basename "$binary") links fontconfig"
    fi
done

QT_QPA_PLATFORM=offscreen "$build/tests/app/form_tests" || fail "the form's tests failed"
echo "without_x11: the window builds and its form tests pass without X11 and fontconfig"
