#!/usr/bin/env bash
# Start-up time and peak memory of surface-plot, measured from outside the program: on a virtual
# X display, the time from spawning the process until its window shows the start picture (the
# field equal, pixel for pixel, to surface-render's picture of the same state), and the peak
# resident set of the process. Runs N starts (default 20) after one start that is not counted
# (it fills the file and font caches), and prints the median, the minimum and the maximum.
#
# usage: scripts/bench-startup.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
goal_ms=150
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/bench-startup.sh [N]" >&2; exit 2; }

scripts/setup.sh bench
cmake --preset release >/dev/null
cmake --build --preset release --target surface-plot surface-render >/dev/null
cmake -S bench/startup -B build/bench-startup -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSURFACE_WERROR=ON >/dev/null
cmake --build build/bench-startup >/dev/null
program=$PWD/build/release/app/surface-plot
probe=$PWD/build/bench-startup/startup_probe

work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The field's place on the screen: with no window manager, the client area opens at the window's
# designed place.
build/release/tools/surface-render --size 358x313 --grid 20x20 --png "$work/start.png"
convert "$work/start.png" "$work/start.ppm"

name=bench-startup
. scripts/xvfb.sh
start_xvfb 1280x1024

"$probe" "$work/start.ppm" 367 321 "$program" >/dev/null
for k in $(seq "$runs"); do
    line=$("$probe" "$work/start.ppm" 367 321 "$program")
    echo "run $k: $line"
    echo "$line" >>"$work/runs"
done

# Median, minimum and maximum of the values of one key.
summary() {
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$work/runs" | sort -n | awk '
        { v[NR] = $1 }
        END {
            median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "median %.1f  min %.1f  max %.1f", median, v[1], v[NR]
        }'
}
bad_exits=$(grep -vc 'exit=0$' "$work/runs" || true)

echo "start to picture, ms ($runs runs): $(summary startup_ms)"
echo "peak resident memory, KiB:        $(summary max_rss_kib)"
[ "$bad_exits" = 0 ] || echo "bench-startup: $bad_exits runs did not end with exit code 0"
median=$(summary startup_ms | awk '{ print $2 }')
if awk -v m="$median" -v g="$goal_ms" 'BEGIN { exit !(m < g) }'; then
    echo "goal: median under $goal_ms ms: met"
else
    echo "goal: median under $goal_ms ms: NOT met"
fi
