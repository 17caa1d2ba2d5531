#!/usr/bin/env bash
# Start-up time and peak memory of surface-plot against two yardsticks, measured from outside the
# programs: on a virtual X display, the time from spawning a process until its window shows its
# first picture (for surface-plot the field equal, pixel for pixel, to surface-render's picture of
# the start state; for the plain form, the same window built from Qt's own widgets, the same
# picture in its field label; for the bare window its white client area), and the peak resident
# set of the process. The yardsticks take the client size and place that surface-plot's own
# window shows in the first, uncounted start (which also fills the file and font caches). Then N
# rounds of starts (default 20), the three programs in turn, and the medians, minima and maxima,
# the ratios of the medians and whether the one against the plain form meets its goal (the ratio
# against the bare window is shown, with no goal). Then the time from a mouse release that moves
# a handle to the new picture on the screen, against a widget's one-pixel repaint after a release
# (the floor), in rounds of both, and that ratio's goal. Runs inside a session bus, as on a
# desktop.
#
# usage: scripts/bench-startup.sh [N]
#   SURFACE_PLOT=path times another build of the program against the same yardsticks.
# Exits with 1 when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
goal_ratio=1.1
release_goal_ratio=1.2
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/bench-startup.sh [N]" >&2; exit 2; }

scripts/setup.sh bench
# A desktop session has a session bus, which Qt's accessibility and the platform reach at start.
# Without one, libdbus launches a bus of its own for the display on every start (dbus-launch's
# autolaunch), which no desktop pays: both programs are measured inside a session bus of the run.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi
cmake --preset release >/dev/null
cmake --build --preset release --target surface-plot surface-render startup_probe plain_form \
    bare_window release_probe one_pixel_widget >/dev/null
program=${SURFACE_PLOT:-$PWD/build/release/app/surface-plot}
plain=$PWD/build/release/bench/startup/plain_form
bare=$PWD/build/release/bench/startup/bare_window
probe=$PWD/build/release/bench/startup/startup_probe
release_probe=$PWD/build/release/bench/startup/release_probe
one_pixel=$PWD/build/release/bench/startup/one_pixel_widget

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
# and how large it is: the yardsticks' geometry.
first=$("$probe" "$work/start.png" "$program")
read -r left top width height < <(sed -n 's/.*client=\([0-9]*\),\([0-9]*\),\([0-9]*\)x\([0-9]*\).*/\1 \2 \3 \4/p' <<<"$first")
echo "client area of surface-plot: ${width}x${height} at $left,$top"
"$probe" "$work/start.png" "$plain" "$left" "$top" "$width" "$height" "$work/start.png" >/dev/null
"$probe" --blank "$work/start.png" "$bare" "$left" "$top" "$width" "$height" >/dev/null

for k in $(seq "$runs"); do
    line=$("$probe" "$work/start.png" "$program")
    echo "run $k surface-plot: $line"
    echo "$line" >>"$work/program"
    line=$("$probe" "$work/start.png" "$plain" "$left" "$top" "$width" "$height" "$work/start.png")
    echo "run $k plain form:   $line"
    echo "$line" >>"$work/plain"
    line=$("$probe" --blank "$work/start.png" "$bare" "$left" "$top" "$width" "$height")
    echo "run $k bare window:  $line"
    echo "$line" >>"$work/bare"
done

# Release to picture: the Z axis's end dragged from its start place by (50, 40) and back, in the
# program and in a widget that repaints one pixel on each release, in turns. The handles' start
# places are the circles' centres in surface-render's trace of the start picture.
read -r -a handles < <(build/release/tools/surface-render --trace - |
    awk '/^ellipse/ { printf "%d %d ", ($2 + $4) / 2, ($3 + $5) / 2 } END { print "" }')
z_end="${handles[6]},${handles[7]}"
moved="$((handles[6] + 50)),$((handles[7] + 40))"
build/release/tools/surface-render --png "$work/moved.png" \
    --handles "$(IFS=,; echo "${handles[*]:0:6}"),$moved"
release_rounds=5
for k in $(seq "$release_rounds"); do
    line=$("$release_probe" --pictures "$work/start.png" "$work/moved.png" "$z_end" "$moved" 10 \
        "$program")
    echo "release round $k surface-plot:   $line"
    echo "$line" >>"$work/release-program"
    line=$("$release_probe" --one-pixel "$work/start.png" "$z_end" "$moved" 10 "$one_pixel" \
        "$left" "$top" "$width" "$height")
    echo "release round $k one-pixel floor: $line"
    echo "$line" >>"$work/release-floor"
done

# The values of one key in one file, sorted.
values() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$work/$1" | sort -n; }
median() {
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
summary() {
    values "$1" "$2" | awk -v f="${3:-%.1f}" '
        { v[NR] = $1 }
        END {
            median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "median " f "  min " f "  max " f, median, v[1], v[NR]
        }'
}
bad_exits=$(cat "$work/program" "$work/plain" "$work/bare" | grep -vc 'exit=0 ' || true)

echo "start to picture, ms ($runs runs each)"
echo "  surface-plot: $(summary program startup_ms)"
echo "  plain form:   $(summary plain startup_ms)"
echo "  bare window:  $(summary bare startup_ms)"
echo "peak resident memory, KiB"
echo "  surface-plot: $(summary program max_rss_kib)"
echo "  plain form:   $(summary plain max_rss_kib)"
echo "  bare window:  $(summary bare max_rss_kib)"
[ "$bad_exits" = 0 ] || echo "bench-startup: $bad_exits runs did not end with exit code 0"
release_ratio=$(awk -v p="$(values release-program median | median)" \
    -v f="$(values release-floor median | median)" 'BEGIN { printf "%.3f", p / f }')
echo "release to picture, ms (median of $release_rounds rounds' medians of 20 releases)"
echo "  surface-plot:    $(summary release-program median %.3f)"
echo "  one-pixel floor: $(summary release-floor median %.3f)"
# The ratio of two programs' median start to picture.
start_ratio() {
    awk -v p="$(values "$1" startup_ms | median)" -v b="$(values "$2" startup_ms | median)" \
        'BEGIN { printf "%.3f", p / b }'
}
echo "surface-plot / bare window, median start to picture: $(start_ratio program bare)x (no goal)"
# One goal's line; a missed goal makes the run fail.
missed=0
goal() {
    local verdict=met
    awk -v r="$2" -v g="$3" 'BEGIN { exit !(r <= g) }' || { verdict="NOT met"; missed=1; }
    echo "goal: $1: ${2}x <= ${3}x: $verdict"
}
goal "surface-plot / plain form, median start to picture" "$(start_ratio program plain)" "$goal_ratio"
goal "surface-plot / one-pixel floor, release to picture" "$release_ratio" "$release_goal_ratio"
exit "$missed"
