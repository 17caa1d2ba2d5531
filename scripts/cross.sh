#!/usr/bin/env bash
# Builds the core, its tests and surface-render for arm64 Linux and for Windows x86-64, runs the
# tests of each under emulation (qemu-user, wine), and checks that surface-render's trace and SVG
# of a set of plot states, and the Windows build's PNG files, are byte for byte the native
# build's. The Windows window is tested under wine on a virtual display with the Windows build's
# tests; this script then packs the Windows ZIP
# (build/cross-windows/surface-plot-VERSION-windows-x64.zip).
# Expects the native dev build to be there (scripts/test.sh builds it first).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

jobs=${JOBS:-$(nproc)}
native=build/dev/tools/surface-render
[ -x "$native" ] || { echo "cross: no native build at $native (cmake --preset dev)" >&2; exit 1; }

# wine without a display: console programs need none, and a scratch prefix of the build's own.
unset DISPLAY
export WINEPREFIX="$PWD/build/wine" WINEDEBUG=-all
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
# One server for the whole stage, and its background processes started here, with their output
# going nowhere: each wine start (every test runs in one) then takes a fraction of a second, and
# no background process holds on to a test's output, which ctest waits to close.
mkdir -p "$WINEPREFIX"
# (A server already running for the prefix, left by a test run by hand, serves as well.)
wineserver -p 2>/dev/null || true
wineboot </dev/null >/dev/null 2>&1

for target in arm64 windows; do
    echo "== cross build for $target: build and tests under emulation"
    # What the configure step chose for this target: the extended-precision path, and what it
    # left out.
    cmake --preset "cross-$target" | { grep -E '^-- (surface-plot:|Qt 6 |No libpng|GoogleTest)' || true; }
    cmake --build --preset "cross-$target" -j "$jobs"
    ctest --preset "cross-$target" -j "$jobs"
done

echo "== the Windows ZIP"
(cd build/cross-windows && cpack -G ZIP) | { grep 'package: ' || true; }

# Plot states: the start state, the grid limits and counts outside them, random grids, handles far
# out and near the 32-bit limits, and field sizes from one pixel to odd and wide ones.
states=(
    ""
    "--grid 1x1"
    "--grid 50x50"
    "--grid 0x99"
    "--grid 7x33"
    "--grid 49x2 --handles 13,280,341,296,177,4,90,150"
    "--grid 31x17 --handles=-400,900,1200,-300,-50,-800,2000,2500"
    "--handles=2147483647,-2147483648,-2147483648,2147483647,2147483000,2147483000,-2147483000,-2147483000"
    "--grid 3x41 --handles 100,200,100,200,100,200,100,200"
    "--size 1x1"
    "--size 1x313 --grid 11x5"
    "--size 997x13 --grid 23x29"
    "--size 359x314 --handles 0,0,358,0,0,313,358,313"
    "--size 16384x3 --grid 50x1"
)

out=build/cross-traces
rm -rf "$out"
mkdir -p "$out"
run_arm64() { qemu-aarch64 "$root/build/cross-arm64/tools/surface-render" "$@"; }
run_windows() { wine "$root/build/cross-windows/tools/surface-render.exe" "$@"; }

echo "== cross builds: surface-render traces against the native build's"
passed=0
failed=0
# Counts one check: passes when the command given succeeds, else reports the message.
check() {
    local message=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "cross: $message" >&2
        failed=$((failed + 1))
    fi
}
for i in "${!states[@]}"; do
    read -r -a args <<<"${states[$i]}"
    "$native" "${args[@]}" --trace "$out/$i.native" --svg "$out/$i.native.svg"
    for target in arm64 windows; do
        # Relative paths, so that wine's drive mapping plays no part.
        (cd "$out" && "run_$target" "${args[@]}" --trace "$i.$target" --svg "$i.$target.svg")
        check "$target trace differs from the native one for '${states[$i]}'" \
            cmp -s "$out/$i.native" "$out/$i.$target"
        check "$target SVG differs from the native one for '${states[$i]}'" \
            cmp -s "$out/$i.native.svg" "$out/$i.$target.svg"
    done
done

# Standard output carries the same bytes (no line-break translation on Windows).
for target in arm64 windows; do
    "run_$target" --trace - >"$out/stdout.$target"
    check "$target trace on standard output differs from the native one" \
        cmp -s "$out/0.native" "$out/stdout.$target"
    "run_$target" --svg - >"$out/stdout.$target.svg"
    check "$target SVG on standard output differs from the native one" \
        cmp -s "$out/0.native.svg" "$out/stdout.$target.svg"
done

# PNG: the Windows build's libpng and zlib come from the same Debian sources as the native ones,
# so its files carry the same bytes, for a file and on standard output.
for i in 0 2 11; do
    read -r -a args <<<"${states[$i]}"
    "$native" "${args[@]}" --png "$out/$i.native.png"
    (cd "$out" && run_windows "${args[@]}" --png "$i.windows.png")
    check "the Windows PNG differs from the native one for '${states[$i]}'" \
        cmp -s "$out/$i.native.png" "$out/$i.windows.png"
done
run_windows --png - >"$out/stdout.windows.png"
check "the Windows PNG on standard output differs from the native one" \
    cmp -s "$out/0.native.png" "$out/stdout.windows.png"

# The ZIP holds both programs and the read-me in one folder, and nothing else.
zip_listing=$(cmake -E tar tf build/cross-windows/surface-plot-*-windows-x64.zip |
    sed 's|^[^/]*/||' | LC_ALL=C sort | tr '\n' ' ')
check "the Windows ZIP holds '$zip_listing'" \
    [ "$zip_listing" = "README.txt surface-plot.exe surface-render.exe " ]

echo "cross-traces: $passed passed, $failed failed"
[ "$failed" = 0 ]
