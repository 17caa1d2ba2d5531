#!/usr/bin/env bash
# without_x11.sh SOURCE BUILD GENERATOR CXX: configures SOURCE in BUILD as if the machine had no
# X11 (-DCMAKE_DISABLE_FIND_PACKAGE_X11=ON), builds the window's widget tests of the form there and
# runs them on the offscreen platform. The configure must say once that the tests on a virtual X
# display are left out, and nothing built must link Xlib.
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
    -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON >"$log" 2>&1 || {
    cat "$log" >&2
    fail "the configure without X11 failed"
}

left_out="$(grep -c "tests of the program on a virtual X display are left out" "$log" || true)"
[[ "$left_out" == 1 ]] ||
    fail "the configure said $left_out times, not once, that the X display's tests are left out"

targets=(form_tests)
# Where the program needs no Xlib at all, it is built too.
if ! grep -q "surface-plot, whose display check uses Xlib, is left out" "$log"; then
    targets+=(surface-plot)
fi
cmake --build "$build" --target "${targets[@]}" -j 3 >"$build/build.log" 2>&1 || {
    tail -n 40 "$build/build.log" >&2
    fail "the build without X11 failed"
}

for binary in "$build/tests/app/form_tests" "$build/app/surface-plot"; do
    [[ -e "$binary" ]] || continue
    if readelf -d "$binary" | grep NEEDED | grep -qi 'libX11'; then
        fail "$(basename "$binary") links Xlib"
    fi
done

QT_QPA_PLATFORM=offscreen "$build/tests/app/form_tests" || fail "the form's tests failed"
echo "without_x11: the window builds and its form tests pass without X11 (built: ${targets[*]})"
