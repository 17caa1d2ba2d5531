#!/usr/bin/env bash
# The real program on a virtual X display with QT_SCALE_FACTOR=2: the window opens at twice its
# designed place and size in screen pixels, and the field on the screen is surface-render's
# picture of the start state with every pixel a sharp 2 x 2 block.
#
# usage: scaled_xvfb.sh SURFACE-PLOT SURFACE-RENDER WORK-DIR
set -euo pipefail

plot=$1 render=$2 work=$3
for tool in Xvfb xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "scaled: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work"

xvfb="" app=""
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Room for the window at twice its designed place and size.
Xvfb -displayfd 3 -screen 0 1600x1600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "scaled: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
display=$(cat "$work/display")
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2

"$plot" >"$work/surface-plot.log" 2>&1 &
app=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Построение поверхности$' | head -n 1)
[ -n "$wid" ] || { echo "scaled: the window did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "scaled: window at $X,$Y size ${WIDTH}x$HEIGHT in screen pixels"
[ "$X,$Y,$WIDTH,$HEIGHT" = "734,642,716,798" ] || { echo "scaled: not twice the designed place and size"; exit 1; }

"$render" --size 358x313 --grid 20x20 --png "$work/start.png"
convert "$work/start.png" -filter point -resize 200% "$work/expected.png"
differing=""
for _ in $(seq 50); do
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "716x626+$X+$Y" +repage "$work/field.png"
    differing=$(compare -metric AE "$work/field.png" "$work/expected.png" null: 2>&1 || true)
    [ "$differing" = "0" ] && { echo "scaled: the field is the start picture in 2 x 2 blocks"; exit 0; }
    sleep 0.2
done
echo "scaled: the field differs from the enlarged start picture in $differing pixels"
exit 1
