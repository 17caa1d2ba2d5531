#!/usr/bin/env bash
# The real program on a virtual X display, driven by real X input: drags the Z handle with the
# left button, steps SpinEdit1 with the Up key, and after each step compares the field's pixels
# on a screenshot with surface-render's picture of the same state. Then closes the window the way
# a window manager does and expects exit code 0.
#
# usage: e2e_xvfb.sh SURFACE-PLOT SURFACE-RENDER CLOSE-WINDOW WORK-DIR
set -euo pipefail

plot=$1 render=$2 close_window=$3 work=$4
name=e2e
. "$(dirname "$0")/xvfb_session.sh"

start_xvfb 1280x1024
start_plot "$plot"
[ "$X,$Y,$WIDTH,$HEIGHT" = "367,321,358,399" ] || { echo "e2e: not the designed place and size"; exit 1; }

# Waits until the field on the screen equals the picture in $1, pixel for pixel.
expect_field() { expect_screen_area "358x313+$X+$Y" "$1"; }

"$render" --size 358x313 --grid 20x20 --png "$work/start.png"
expect_field "$work/start.png"

# Drag the end of the Z axis from (100, 20) to (160, 70); the picture changes at the release.
xdotool mousemove $((X + 100)) $((Y + 20))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove $((X + 150)) $((Y + 60))
sleep 0.2
xdotool mousemove $((X + 160)) $((Y + 70))
sleep 0.2
xdotool mouseup 1
xdotool mousemove 5 5
handles=100,200,20,300,300,200,160,70
"$render" --size 358x313 --grid 20x20 --handles "$handles" --png "$work/dragged.png"
expect_field "$work/dragged.png"

# Into SpinEdit1's number (left of its arrows), then one step up: 21 intervals along x.
xdotool mousemove $((X + 266 + 8)) $((Y + 324 + 8)) click 1
sleep 0.2
xdotool key Up
xdotool mousemove 5 5
"$render" --size 358x313 --grid 21x20 --handles "$handles" --png "$work/stepped.png"
expect_field "$work/stepped.png"

# The close box's request; closing is never refused and the exit code is 0.
"$close_window" "$wid"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$app" || status=$?
app=""
echo "e2e: surface-plot ended with exit code $status"
[ "$status" = 0 ]
