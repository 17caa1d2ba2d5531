#!/usr/bin/env bash
# The real program on a virtual X display, driven by real X input: drags the Z handle with the
# left button, steps SpinEdit1 with the Up key, and after each step compares the field's pixels
# on a screenshot with surface-render's picture of the same state. Then closes the window the way
# a window manager does and expects exit code 0.
#
# usage: e2e_xvfb.sh SURFACE-PLOT SURFACE-RENDER CLOSE-WINDOW WORK-DIR
set -euo pipefail

plot=$1 render=$2 close_window=$3 work=$4
for tool in Xvfb xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work"

xvfb="" app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "e2e: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
echo "e2e: display $DISPLAY"

"$plot" >"$work/surface-plot.log" 2>&1 &
app=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Построение поверхности$' | head -n 1)
[ -n "$wid" ] || { echo "e2e: the window did not appear"; exit 1; }
# No window manager: the window has no frame, and its position is the client area's origin.
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "e2e: window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$X,$Y,$WIDTH,$HEIGHT" = "367,321,358,399" ] || { echo "e2e: not the designed place and size"; exit 1; }

# Waits until the field on the screen equals the picture in $1, pixel for pixel.
expect_field() {
    local expected=$1 differing=""
    for _ in $(seq 50); do
        import -window root "$work/screen.png"
        convert "$work/screen.png" -crop "358x313+$X+$Y" +repage "$work/field.png"
        differing=$(compare -metric AE "$work/field.png" "$expected" null: 2>&1 || true)
        [ "$differing" = "0" ] && { echo "e2e: field equals $(basename "$expected")"; return 0; }
        sleep 0.2
    done
    echo "e2e: field differs from $(basename "$expected") in $differing pixels"
    cp "$work/field.png" "$work/field-failed.png"
    return 1
}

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
