#!/usr/bin/env bash
# The Windows window, surface-plot.exe, under wine on a virtual X display, driven by real X input
# through wine's X driver. One fresh wine prefix for the run, one scenario per behaviour:
#   start    the window at its place with its caption, size and sizeable frame with system menu,
#            minimise and maximise boxes, its icon at every side, the focus in SpinEdit1, the two
#            spin controls named by their labels for assistive tools, and the field's pixels equal
#            to surface-render's picture;
#   pointer  the hand over a handle, kept over a label when the pointer leaves the field across
#            the handle, and the arrow again once the pointer moves over the field elsewhere;
#   drag     a handle dragged and released: surface-render's picture for the new handles;
#   click    an arrow press steps nothing, neither held off the arrow nor released there; a click
#            steps once, at its release;
#   hold     a held arrow repeats down to the lower bound and stays there; nothing moves after
#            the release;
#   keys     Up and Down step the focused control, Tab and Shift+Tab move the focus between
#            the two;
#   value    set through the accessibility services: kept in 1..50, the picture redrawn;
#   resize   narrower than the controls: a horizontal scroll bar, the field kept as wide as the
#            controls; wider than designed: the field as wide as the window, drawn anew;
#            maximised: the field as wide as the screen;
#   close    Alt+F4 ends the program with exit code 0;
#   scaled   at 192 pixels per inch the layout doubles, the picture is drawn in 2 x 2 blocks, and
#            the window, too tall for the screen there, moves up to fit.
# After every change the field on the screen is compared with surface-render.exe's picture of the
# same state, pixel for pixel.
#
# usage: window_wine_xvfb.sh SURFACE-PLOT.EXE SURFACE-RENDER.EXE WINDOW-PROBE.EXE WORK-DIR SIDES
#   SIDES: the icon's sides, comma-separated
set -euo pipefail

plot=$1 render=$2 probe=$3 work=$4 ICON_SIDES=$5
name=wine-window
command -v wine >/dev/null ||
    { echo "$name: wine is missing (scripts/setup.sh cross installs it)"; exit 1; }
. "$(dirname "$0")/../app/xvfb_session.sh"

# A fresh prefix for this run, in a temporary folder of its own; its server and every process
# of it end with the run.
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/surface-plot-wine.XXXXXX")
export WINEDEBUG=-all
stop_wine() {
    wineserver -k 2>/dev/null || true
    cleanup
    rm -rf "$WINEPREFIX"
}
trap stop_wine EXIT
# A step that fails without a message of its own still says where.
trap 'echo "$name: failed at line $LINENO: $BASH_COMMAND"' ERR

start_xvfb 1280x1024
echo "$name: creating the wine prefix"
wineboot -i </dev/null >"$work/wineboot.log" 2>&1

# One line of what the probe reports, by key.
probe() { (cd "$work" && wine "$probe") | tr -d '\r' | sed -n "s/^$1=//p"; }
# Waits until the probe reports the value for the key, for up to 10 s.
expect_probe() {
    local key=$1 expected=$2 got=""
    for _ in $(seq 50); do
        got=$(probe "$key")
        [ "$got" = "$expected" ] && return 0
        sleep 0.2
    done
    echo "$name: $key is '$got', not '$expected'"
    return 1
}
# surface-render.exe's picture of a state, as work/NAME.png.
render() {
    local picture=$1
    shift
    (cd "$work" && wine "$render" --size 358x313 "$@" --png "$picture.png")
}
expect_field() { expect_screen_area "358x313+$X+$Y" "$work/$1.png"; }

# Starts the program and waits for its window; sets app, wid, and the client area's place X, Y
# and size WIDTH, HEIGHT on the screen (no window manager: wine shows the client area as the X
# window).
start_plot_exe() {
    local started
    started=$(date +%s%N)
    start_window wine "$plot"
    echo "$name: the window appeared after $((($(date +%s%N) - started) / 1000000)) ms"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    echo "$name: client area at $X,$Y size ${WIDTH}x$HEIGHT"
}
# Alt+F4 with the pointer over the window; closing is never refused and the exit code is 0.
close_plot() {
    local status=0
    xdotool mousemove $((X + 20)) $((Y + HEIGHT - 10)) key alt+F4
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    wait "$app" || status=$?
    app=""
    echo "$name: surface-plot.exe ended with exit code $status"
    [ "$status" = 0 ] || exit 1
}

echo "$name: start"
start_plot_exe
[ "${WIDTH}x$HEIGHT" = 358x399 ] || { echo "$name: not the designed client size"; exit 1; }
expect_probe caption "Построение поверхности"
expect_probe outer 367,321,366,426
expect_probe client 358,399
expect_probe frame caption,sizeable,sysmenu,minimize,maximize
# The program's icon: every side the window offers in the program file, and the title bar's and
# the task bar's sizes on the X window, where a task bar finds them.
for side in 32 16; do
    xprop -id "$wid" _NET_WM_ICON | grep -q "Icon ($side x $side)" ||
        { echo "$name: the X window has no $side x $side icon"; exit 1; }
done
program_file=$(winepath -w "$plot")
icon_sides=$(cd "$work" && wine "$probe" icon "$program_file" | tr -d '\r') || true
[ "$icon_sides" = "icon=$ICON_SIDES" ] || { echo "$name: the program's $icon_sides"; exit 1; }
expect_probe focus 1
expect_probe name1 "Количество точек по оси Х="
expect_probe name2 "Количество точек по оси Y="
expect_probe value1 20
expect_probe value2 20
# ROLE_SYSTEM_SPINBUTTON
expect_probe role1 52
render start --grid 20x20
expect_field start

echo "$name: pointer"
# The pointer shape as the X server shows it; shapes are told apart by their images.
cursor() { python3 "$(dirname "$0")/cursor_image.py"; }
# Waits until the shape is (or, with "not", is no longer) the one given.
expect_cursor() {
    local wanted=$1 shape=$2 now=""
    for _ in $(seq 50); do
        now=$(cursor)
        if [ "$wanted" = is ]; then
            [ "$now" = "$shape" ] && return 0
        else
            [ "$now" != "$shape" ] && return 0
        fi
        sleep 0.1
    done
    echo "$name: the pointer shape is $now, expected $wanted $shape"
    return 1
}
# Settled over a bare part of the field: the arrow.
xdotool mousemove $((X + 200)) $((Y + 250))
arrow=""
for _ in $(seq 50); do
    sleep 0.2
    [ -n "$arrow" ] && [ "$(cursor)" = "$arrow" ] && break
    arrow=$(cursor)
done
# Over the end of the Z axis at (100, 20): another shape, the hand.
xdotool mousemove $((X + 100)) $((Y + 20))
expect_cursor not "$arrow"
hand=$(cursor)
# Off the field across the handle, over Label1: the hand stays until the field says otherwise.
xdotool mousemove $((X + 60)) $((Y + 330))
sleep 0.5
[ "$(cursor)" = "$hand" ] || { echo "$name: the hand did not stay over the label"; exit 1; }
xdotool mousemove $((X + 200)) $((Y + 250))
expect_cursor is "$arrow"
xdotool mousemove $((X + 60)) $((Y + 330))
sleep 0.5
[ "$(cursor)" = "$arrow" ] || { echo "$name: the label does not show the arrow again"; exit 1; }

echo "$name: drag"
# The end of the Z axis from (100, 20) to (160, 70); the picture changes at the release.
xdotool mousemove $((X + 100)) $((Y + 20)) mousedown 1
xdotool mousemove $((X + 150)) $((Y + 60))
xdotool mousemove $((X + 160)) $((Y + 70)) mouseup 1
xdotool mousemove $((X + 200)) $((Y + 390))
handles=100,200,20,300,300,200,160,70
render dragged --grid 20x20 --handles "$handles"
expect_field dragged

# The arrows of SpinEdit1, from the inside of its frame: the number, then a column of arrows.
IFS=, read -r spin_x spin_y spin_w spin_h <<<"$(probe spinplace1)"
up_x=$((spin_x + spin_w - 7)) up_y=$((spin_y + 3))
down_x=$up_x down_y=$((spin_y + spin_h - 3))
number_x=$((spin_x + 4)) number_y=$((spin_y + spin_h / 2))

echo "$name: click"
# Pressed on the up arrow and at once moved off it onto the number: no step at the press, and
# none while the pointer is off the arrow, however long the button is held.
xdotool mousemove $up_x $up_y mousedown 1 mousemove $number_x $number_y
sleep 0.6
[ "$(probe spin1)" = 20 ] || { echo "$name: the press or a hold off the arrow stepped"; exit 1; }
# Released off the arrow: no step either.
xdotool mouseup 1
sleep 0.3
[ "$(probe spin1)" = 20 ] || { echo "$name: a release off the arrow stepped"; exit 1; }
# A click: one step, at its release.
xdotool mousemove $up_x $up_y click 1
expect_probe spin1 21
render clicked --grid 21x20 --handles "$handles"
expect_field clicked

echo "$name: hold"
# The down arrow held: it repeats until the lower bound, and the bound holds.
xdotool mousemove $down_x $down_y mousedown 1
expect_probe spin1 1
sleep 0.5
[ "$(probe spin1)" = 1 ] || { echo "$name: the hold went below 1"; exit 1; }
xdotool mouseup 1
render held --grid 1x20 --handles "$handles"
expect_field held
# Up once more and held until a few repeats have come, then released: nothing steps after it.
xdotool mousemove $up_x $up_y mousedown 1
for _ in $(seq 50); do
    [ "$(probe spin1)" -ge 5 ] && break
    sleep 0.2
done
xdotool mouseup 1
released=$(probe spin1)
[ "$released" -ge 5 ] || { echo "$name: the held up arrow did not repeat ($released)"; exit 1; }
sleep 0.5
[ "$(probe spin1)" = "$released" ] || { echo "$name: steps came after the release"; exit 1; }
render repeated --grid "${released}x20" --handles "$handles"
expect_field repeated

echo "$name: keys"
# The pointer over the window (wine's X input follows it), away from the controls.
xdotool mousemove $((X + 20)) $((Y + 390))
expect_probe focus 1
xdotool key Up
expect_probe spin1 $((released + 1))
xdotool key Tab
expect_probe focus 2
xdotool key Down
expect_probe spin2 19
xdotool key Tab
expect_probe focus 1
xdotool key shift+Tab
expect_probe focus 2
xdotool key shift+Tab
expect_probe focus 1
xdotool key Down Down
expect_probe spin1 $((released - 1))
render keys --grid "$((released - 1))x19" --handles "$handles"
expect_field keys

echo "$name: value"
# An assistive tool sets SpinEdit1's value: kept in the range, and the picture follows.
[ "$(cd "$work" && wine "$probe" set1 70 | tr -d '\r' | sed -n 's/^set1=//p')" = done ] ||
    { echo "$name: the accessible value could not be set"; exit 1; }
expect_probe spin1 50
expect_probe value1 50
(cd "$work" && wine "$probe" set1 7 >/dev/null)
expect_probe spin1 7
grid=7x19
render accessible --grid $grid --handles "$handles"
expect_field accessible

echo "$name: resize"
# Narrower than the controls' extent (the right edge of the spin controls, 266 + 39): a horizontal
# scroll bar, and the field no narrower than the extent, of which the visible part is shown.
state=(--grid "$grid" --handles "$handles")
[ "$(probe scrollbars)" = 0,0 ] || { echo "$name: scroll bars at the designed size"; exit 1; }
(cd "$work" && wine "$probe" resize 266 426 >/dev/null)
expect_probe scrollbars 1,0
expect_probe field "$X,$Y,305,313"
IFS=, read -r client_w client_h <<<"$(probe client)"
(cd "$work" && wine "$render" --size 305x313 "${state[@]}" --png narrow-full.png)
convert "$work/narrow-full.png" -crop "${client_w}x313+0+0" +repage "$work/narrow.png"
expect_screen_area "${client_w}x313+$X+$Y" "$work/narrow.png"
# 100 pixels wider than designed: no scroll bar, the field 100 pixels wider and drawn anew.
(cd "$work" && wine "$probe" resize 466 426 >/dev/null)
expect_probe scrollbars 0,0
expect_probe field "$X,$Y,458,313"
(cd "$work" && wine "$render" --size 458x313 "${state[@]}" --png wide.png)
expect_screen_area "458x313+$X+$Y" "$work/wide.png"
# Maximised: the field spans the whole width of the screen, 313 pixels high. (Wine leaves the X
# side of maximising to a window manager, so without one the screen keeps the old window.)
(cd "$work" && wine "$probe" maximize >/dev/null)
expect_probe zoomed 1
IFS=, read -r _ _ field_w field_h <<<"$(probe field)"
IFS=, read -r client_w client_h <<<"$(probe client)"
[ "$field_w,$field_h" = "1280,313" ] && [ "$client_w" = 1280 ] ||
    { echo "$name: maximised field ${field_w}x$field_h, client ${client_w}x$client_h"; exit 1; }

echo "$name: close"
close_plot

echo "$name: scaled"
# A screen of 192 pixels per inch, read when the prefix's server next starts: the layout twice as
# large, every pixel of the picture a 2 x 2 block, and the window moved up to fit on the screen.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
wineserver -w
start_plot_exe
expect_probe client 716,798
IFS=, read -r outer_x outer_y outer_w outer_h <<<"$(probe outer)"
[ "$outer_x" = 367 ] && [ $((outer_y + outer_h)) = 1024 ] ||
    { echo "$name: scaled window at $outer_x,$outer_y size ${outer_w}x$outer_h"; exit 1; }
IFS=, read -r field_x field_y field_w field_h <<<"$(probe field)"
[ "${field_w}x$field_h" = 716x626 ] || { echo "$name: scaled field ${field_w}x$field_h"; exit 1; }
convert "$work/start.png" -scale 200% "$work/start-scaled.png"
expect_screen_area "716x626+$field_x+$field_y" "$work/start-scaled.png"
close_plot
