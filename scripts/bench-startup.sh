#!/usr/bin/env bash
# Start-up time and peak memory of surface-plot against a bare Qt window, measured from outside
# the programs: on a virtual X display, the time from spawning a process until its window shows
# its first picture (for surface-plot the field equal, pixel for pixel, to surface-render's
# picture of the start state; for the bare window its white client area), and the peak resident
# set of the process. The bare window takes the client size and place that surface-plot's own
# window shows in the first, uncounted start (which also fills the file and font caches). Then N
# pairs of starts (default 20), the two programs in turn, and the medians, minima and maxima, the
# ratio of the medians and whether it meets the goal. Runs inside a session bus, as on a desktop.
#
# usage: scripts/bench-startup.sh [N]
#   SURFACE_PLOT=path times another build of the program against the same bare window.
# Exits with 1 when the goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
goal_ratio=1.15
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/bench-startup.sh [N]" >&2; exit 2; }

scripts/setup.sh bench
# A desktop session has a session bus, which Qt's accessibility and the platform reach at start.
# Without one, libdbus launches a bus of its own for the display on every start (dbus-launch's
# autolaunch), which no desktop pays: both programs are measured inside a session bus of the run.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi
cmake --preset release >/dev/null
cmake --build --preset release --target surface-plot surface-render startup_probe bare_window \
    >/dev/null
program=${SURFACE_PLOT:-$PWD/build/release/app/surface-plot}
bare=$PWD/build/release/bench/startup/bare_window
probe=$PWD/build/release/bench/startup/startup_probe

work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The start state's picture, at the field's size, both surface-render's defaults.
build/release/tools/surface-render --png "$work/start.png"

name=bench-startup
. scripts/xvfb.sh
start_xvfb 1280x1024

# Where the program's client area opens (with no window manager, at the window's designed place)
# and how large it is: the bare window's geometry.
first=$("$probe" "$work/start.png" "$program")
read -r left top width height < <(sed -n 's/.*client=\([0-9]*\),\([0-9]*\),\([0-9]*\)x\([0-9]*\).*/\1 \2 \3 \4/p' <<<"$first")
echo "client area of surface-plot: ${width}x${height} at $left,$top"
"$probe" --blank "$work/start.png" "$bare" "$left" "$top" "$width" "$height" >/dev/null

for k in $(seq "$runs"); do
    line=$("$probe" "$work/start.png" "$program")
    echo "run $k surface-plot: $line"
    echo "$line" >>"$work/program"
    line=$("$probe" --blank "$work/start.png" "$bare" "$left" "$top" "$width" "$height")
    echo "run $k bare window:  $line"
    echo "$line" >>"$work/bare"
done

# The values of one key in one file, sorted.
values() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$work/$1" | sort -n; }
median() {
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
summary() {
    values "$1" "$2" | awk '
        { v[NR] = $1 }
        END {
            median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "median %.1f  min %.1f  max %.1f", median, v[1], v[NR]
        }'
}
bad_exits=$(cat "$work/program" "$work/bare" | grep -vc 'exit=0 ' || true)

echo "start to picture, ms ($runs runs each)"
echo "  surface-plot: $(summary program startup_ms)"
echo "  bare window:  $(summary bare startup_ms)"
echo "peak resident memory, KiB"
echo "  surface-plot: $(summary program max_rss_kib)"
echo "  bare window:  $(summary bare max_rss_kib)"
[ "$bad_exits" = 0 ] || echo "bench-startup: $bad_exits runs did not end with exit code 0"
ratio=$(awk -v p="$(values program startup_ms | median)" -v b="$(values bare startup_ms | median)" \
    'BEGIN { printf "%.3f", p / b }')
if awk -v r="$ratio" -v g="$goal_ratio" 'BEGIN { exit !(r <= g) }'; then
    echo "goal: surface-plot / bare window, median start to picture: ${ratio}x <= ${goal_ratio}x: met"
else
    echo "goal: surface-plot / bare window, median start to picture: ${ratio}x <= ${goal_ratio}x: NOT met"
    exit 1
fi
