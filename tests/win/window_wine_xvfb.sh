#!/usr/bin/env bash
# The Windows window, surface-plot.exe, under wine on a virtual X display, driven by real X input
# through wine's X driver. A table of named cases, each on a fresh start of the program, that all
# share one wine prefix and one display; a failing case is named, and the others still run. Every
# case ends with Alt+F4, which must end the program with exit code 0.
#
# At 96 pixels per inch:
#   window             its place, caption, size and sizeable frame with system menu, minimise and
#                      maximise boxes, and its icon at every side
#   focus-and-names    the focus in SpinEdit1, the two spin controls named by their labels, with
#                      their values and the role of a spin button, for assistive tools
#   first-picture      the field's first picture is surface-render's: the field's canvas takes its
#                      size from the field's first WM_SIZE, which comes while it is being created
#   field-name         the field is a graphic named "Поверхность" with the dragging described, for
#                      assistive tools
#   pointer            the hand over a handle, kept over a label when the pointer leaves the field
#                      across the handle, and the arrow again once the pointer moves over the field
#                      elsewhere
#   drag               a handle dragged and released: surface-render's picture for the new handles
#   double-click-drag  the second press of a double click picks a handle and holds the mouse like
#                      any left press
#   right-drag         a right-button drag released outside the field moves nothing
#   lost-capture       a drag whose mouse capture another window takes away ends without a
#                      release: the next movement with the button down does not take the capture
#                      again, and the release moves nothing
#   click              an arrow press steps nothing, neither held off the arrow nor released there;
#                      a click steps once, at its release
#   hold               a held arrow repeats down to the lower bound and stays there; nothing moves
#                      after the release
#   hold-lost-capture  a held arrow whose capture the window's menu takes away stops without a
#                      step, and its release steps nothing
#   keys               Up and Down step the focused control, Tab and Shift+Tab move the focus
#                      between the two
#   value              set through the accessibility services: kept in 1..50, the picture redrawn
#   narrow             narrower than the controls: a horizontal scroll bar, the field kept as wide
#                      as the controls
#   wide               wider than designed: the field as wide as the window, drawn anew
#   maximised          the field as wide as the screen
# At 192 pixels per inch:
#   scaled             the layout doubles, the picture is drawn in 2 x 2 blocks, and the window,
#                      too tall for the screen there, moves up to fit
#   scaled-drop-left   a handle dropped one screen pixel left of the field lands at X = -1 (the
#                      block left of the field), not at 0
#   dpi-change         told that its screen is now one of 96 pixels per inch (WM_DPICHANGED), the
#                      window lays itself out as a start at 96 does: its controls' places, the
#                      labels in their fonts, and the field's picture
# After every change the field on the screen is compared with surface-render.exe's picture of the
# same state, pixel for pixel.
#
# usage: window_wine_xvfb.sh SURFACE-PLOT.EXE SURFACE-RENDER.EXE WINDOW-PROBE.EXE WORK-DIR SIDES
#                            [CASE...]
#   SIDES: the icon's sides, comma-separated; CASEs: the cases to run (all by default)
set -euo pipefail

plot=$1 render=$2 probe=$3 work=$4 ICON_SIDES=$5
shift 5
only=("$@")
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

start_xvfb 1280x1024
echo "$name: creating the wine prefix"
wineboot -i </dev/null >"$work/wineboot.log" 2>&1

# What the probe reports, one key=value a line; with a command, after it.
probe_report() { (cd "$work" && wine "$probe" "$@") | tr -d '\r'; }
# One line of what the probe reports, by key.
probe() { probe_report | sed -n "s/^$1=//p"; }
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
}
# Alt+F4 with the pointer over the window; closing is never refused and the exit code is 0.
close_plot() {
    local status=0
    xdotool mousemove $((X + 20)) $((Y + HEIGHT - 10)) key alt+F4
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    wait "$app" || status=$?
    app=""
    [ "$status" = 0 ] || { echo "$name: surface-plot.exe ended with exit code $status"; exit 1; }
}
# Input reaches the window in the order it was given: after a key that steps SpinEdit1 to VALUE
# has been seen, so has every earlier mouse event.
step_up_and_wait() {
    xdotool key Up
    expect_probe spin1 "$1"
}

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

# The arrows of SpinEdit1, from the inside of its frame: the number, then a column of arrows.
find_spin_arrows() {
    IFS=, read -r spin_x spin_y spin_w spin_h <<<"$(probe spinplace1)"
    up_x=$((spin_x + spin_w - 7)) up_y=$((spin_y + 3))
    down_x=$up_x down_y=$((spin_y + spin_h - 3))
    number_x=$((spin_x + 4)) number_y=$((spin_y + spin_h / 2))
}

# The places of both spin controls' insides, relative to the field's corner.
spin_places_in_window() {
    local report field_x field_y place=""
    report=$(probe_report)
    IFS=, read -r field_x field_y _ <<<"$(sed -n 's/^field=//p' <<<"$report")"
    for key in spinplace1 spinplace2; do
        IFS=, read -r place_x place_y place_w place_h <<<"$(sed -n "s/^$key=//p" <<<"$report")"
        place="$place,$((place_x - field_x)),$((place_y - field_y)),$place_w,$place_h"
    done
    echo "${place#,}"
}

# The area left of the spin controls below the field: the labels on the form's colour.
labels_area() { echo "266x$((HEIGHT - 313))+$X+$((Y + 313))"; }

# The end of the Z axis, at (100, 20) at the start.
start_handles=100,200,20,300,300,200,100,20

case_window() {
    [ "${WIDTH}x$HEIGHT" = 358x399 ] || { echo "$name: not the designed client size"; exit 1; }
    expect_probe caption "Построение поверхности"
    expect_probe outer 367,321,366,426
    expect_probe client 358,399
    expect_probe frame caption,sizeable,sysmenu,minimize,maximize
    # The program's icon: every side the window offers in the program file, and the title bar's
    # and the task bar's sizes on the X window, where a task bar finds them.
    for side in 32 16; do
        xprop -id "$wid" _NET_WM_ICON | grep -q "Icon ($side x $side)" ||
            { echo "$name: the X window has no $side x $side icon"; exit 1; }
    done
    local program_file icon_sides
    program_file=$(winepath -w "$plot")
    icon_sides=$(probe_report icon "$program_file") || true
    [ "$icon_sides" = "icon=$ICON_SIDES" ] || { echo "$name: the program's $icon_sides"; exit 1; }
}

case_focus_and_names() {
    expect_probe focus 1
    expect_probe name1 "Количество точек по оси Х="
    expect_probe name2 "Количество точек по оси Y="
    expect_probe value1 20
    expect_probe value2 20
    # ROLE_SYSTEM_SPINBUTTON
    expect_probe role1 52
    expect_probe role2 52
}

case_first_picture() {
    render start --grid 20x20
    expect_field start
    # What dpi-change compares with: a start at 96 pixels per inch.
    spin_places_in_window >"$work/spin-places-96"
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$(labels_area)" +repage "$work/labels-96.png"
}

case_field_name() {
    expect_probe fieldname "Поверхность"
    # ROLE_SYSTEM_GRAPHIC
    expect_probe fieldrole 40
    expect_probe fielddescription "Каркас поверхности z = cos(x)·sin(y)/(y²+1). Четыре кружка — начало координат и концы осей X, Y и Z. Нажмите кнопку мыши на кружке и отпустите её там, где должен оказаться его центр: картинка перестраивается при отпускании."
}

case_pointer() {
    # Settled over a bare part of the field: the arrow.
    xdotool mousemove $((X + 200)) $((Y + 250))
    local arrow="" hand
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
}

case_drag() {
    # The end of the Z axis from (100, 20) to (160, 70); the picture changes at the release.
    xdotool mousemove $((X + 100)) $((Y + 20)) mousedown 1
    xdotool mousemove $((X + 150)) $((Y + 60))
    xdotool mousemove $((X + 160)) $((Y + 70)) mouseup 1
    xdotool mousemove $((X + 200)) $((Y + 390))
    render dragged --grid 20x20 --handles 100,200,20,300,300,200,160,70
    expect_field dragged
}

case_double_click_drag() {
    # A click on the end of the Z axis, then at once a second press there that holds the mouse
    # like any left press: released off the field, over Label1, it puts the handle there.
    xdotool mousemove $((X + 100)) $((Y + 20)) click 1 mousedown 1
    xdotool mousemove $((X + 150)) $((Y + 200))
    xdotool mousemove $((X + 150)) $((Y + 330)) mouseup 1
    xdotool mousemove $((X + 20)) $((Y + 390))
    render double-clicked --grid 20x20 --handles 100,200,20,300,300,200,150,330
    expect_field double-clicked
}

case_right_drag() {
    # The end of the Z axis pressed with the right button, dragged off the field and released over
    # Label1: the right button holds nothing, so its release is not the field's.
    xdotool mousemove $((X + 100)) $((Y + 20)) mousedown 3
    xdotool mousemove $((X + 100)) $((Y + 200))
    xdotool mousemove $((X + 60)) $((Y + 330)) mouseup 3
    xdotool mousemove $((X + 20)) $((Y + 390))
    step_up_and_wait 21
    render right-dragged --grid 21x20 --handles "$start_handles"
    expect_field right-dragged
}

case_lost_capture() {
    # The end of the Z axis pressed and dragged; another window takes the capture.
    xdotool mousemove $((X + 100)) $((Y + 20)) mousedown 1
    xdotool mousemove $((X + 150)) $((Y + 60))
    expect_probe capture SurfacePlotPaintBox
    [ "$(probe_report takecapture | sed -n 's/^capture=//p')" = none ] ||
        { echo "$name: the probe did not take the capture away"; exit 1; }
    # Moved on with the button down, over the field: the field does not take the capture again.
    xdotool mousemove $((X + 160)) $((Y + 70))
    step_up_and_wait 21
    expect_probe capture none
    # Released over the field: nothing moves.
    xdotool mouseup 1
    xdotool mousemove $((X + 20)) $((Y + 390))
    step_up_and_wait 22
    render lost-capture --grid 22x20 --handles "$start_handles"
    expect_field lost-capture
}

case_click() {
    find_spin_arrows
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
    render clicked --grid 21x20 --handles "$start_handles"
    expect_field clicked
}

case_hold() {
    find_spin_arrows
    # The down arrow held: it repeats until the lower bound, and the bound holds.
    xdotool mousemove $down_x $down_y mousedown 1
    expect_probe spin1 1
    sleep 0.5
    [ "$(probe spin1)" = 1 ] || { echo "$name: the hold went below 1"; exit 1; }
    xdotool mouseup 1
    render held --grid 1x20 --handles "$start_handles"
    expect_field held
    # Up once more and held until a few repeats have come, then released: nothing steps after it.
    xdotool mousemove $up_x $up_y mousedown 1
    for _ in $(seq 50); do
        [ "$(probe spin1)" -ge 5 ] && break
        sleep 0.2
    done
    xdotool mouseup 1
    local released
    released=$(probe spin1)
    [ "$released" -ge 5 ] || { echo "$name: the held up arrow did not repeat ($released)"; exit 1; }
    sleep 0.5
    [ "$(probe spin1)" = "$released" ] || { echo "$name: steps came after the release"; exit 1; }
    render repeated --grid "${released}x20" --handles "$start_handles"
    expect_field repeated
}

case_hold_lost_capture() {
    find_spin_arrows
    # From the lower bound, so that the repeats have room before the capture goes.
    probe_report set1 1 >/dev/null
    expect_probe spin1 1
    # The up arrow held until it repeats; then the window's menu, opened from the keyboard, takes
    # the capture for itself. (Another program's window would take the key state with it.)
    xdotool mousemove $up_x $up_y mousedown 1
    for _ in $(seq 50); do
        [ "$(probe spin1)" -ge 3 ] && break
        sleep 0.1
    done
    xdotool key alt+space
    expect_probe capture SurfacePlotForm
    local stopped
    stopped=$(probe spin1)
    [ "$stopped" -ge 3 ] && [ "$stopped" -lt 40 ] ||
        { echo "$name: the held arrow did not repeat ($stopped)"; exit 1; }
    # The button still down over the arrow: no more repeats, with the menu open or closed again
    # (the first Escape closes the menu, the second leaves the menu bar), and the release steps
    # nothing.
    sleep 0.6
    [ "$(probe spin1)" = "$stopped" ] || { echo "$name: the hold went on without the capture"; exit 1; }
    xdotool key Escape Escape
    expect_probe capture none
    sleep 0.3
    [ "$(probe spin1)" = "$stopped" ] || { echo "$name: the hold came back"; exit 1; }
    xdotool mouseup 1
    sleep 0.3
    [ "$(probe spin1)" = "$stopped" ] || { echo "$name: the release stepped"; exit 1; }
}

case_keys() {
    # The pointer over the window (wine's X input follows it), away from the controls.
    xdotool mousemove $((X + 20)) $((Y + 390))
    expect_probe focus 1
    xdotool key Up
    expect_probe spin1 21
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
    expect_probe spin1 19
    render keys --grid 19x19 --handles "$start_handles"
    expect_field keys
}

case_value() {
    # An assistive tool sets SpinEdit1's value: kept in the range, and the picture follows.
    [ "$(probe_report set1 70 | sed -n 's/^set1=//p')" = done ] ||
        { echo "$name: the accessible value could not be set"; exit 1; }
    expect_probe spin1 50
    expect_probe value1 50
    probe_report set1 7 >/dev/null
    expect_probe spin1 7
    render accessible --grid 7x20 --handles "$start_handles"
    expect_field accessible
}

case_narrow() {
    # Narrower than the controls' extent (the right edge of the spin controls, 266 + 39): a
    # horizontal scroll bar, and the field no narrower than the extent, of which the visible part
    # is shown.
    [ "$(probe scrollbars)" = 0,0 ] || { echo "$name: scroll bars at the designed size"; exit 1; }
    probe_report resize 266 426 >/dev/null
    expect_probe scrollbars 1,0
    expect_probe field "$X,$Y,305,313"
    local client_w
    IFS=, read -r client_w _ <<<"$(probe client)"
    (cd "$work" && wine "$render" --size 305x313 --grid 20x20 --png narrow-full.png)
    convert "$work/narrow-full.png" -crop "${client_w}x313+0+0" +repage "$work/narrow.png"
    expect_screen_area "${client_w}x313+$X+$Y" "$work/narrow.png"
}

case_wide() {
    # 100 pixels wider than designed: no scroll bar, the field 100 pixels wider and drawn anew.
    probe_report resize 466 426 >/dev/null
    expect_probe scrollbars 0,0
    expect_probe field "$X,$Y,458,313"
    (cd "$work" && wine "$render" --size 458x313 --grid 20x20 --png wide.png)
    expect_screen_area "458x313+$X+$Y" "$work/wide.png"
}

case_maximised() {
    # The field spans the whole width of the screen, 313 pixels high. (Wine leaves the X side of
    # maximising to a window manager, so without one the screen keeps the old window.)
    probe_report maximize >/dev/null
    expect_probe zoomed 1
    local field_w field_h client_w client_h
    IFS=, read -r _ _ field_w field_h <<<"$(probe field)"
    IFS=, read -r client_w client_h <<<"$(probe client)"
    [ "$field_w,$field_h" = "1280,313" ] && [ "$client_w" = 1280 ] ||
        { echo "$name: maximised field ${field_w}x$field_h, client ${client_w}x$client_h"; exit 1; }
}

case_scaled() {
    expect_probe client 716,798
    local outer_x outer_y outer_w outer_h field_x field_y field_w field_h
    IFS=, read -r outer_x outer_y outer_w outer_h <<<"$(probe outer)"
    [ "$outer_x" = 367 ] && [ $((outer_y + outer_h)) = 1024 ] ||
        { echo "$name: scaled window at $outer_x,$outer_y size ${outer_w}x$outer_h"; exit 1; }
    IFS=, read -r field_x field_y field_w field_h <<<"$(probe field)"
    [ "${field_w}x$field_h" = 716x626 ] || { echo "$name: scaled field ${field_w}x$field_h"; exit 1; }
    render start --grid 20x20
    convert "$work/start.png" -scale 200% "$work/start-scaled.png"
    expect_screen_area "716x626+$field_x+$field_y" "$work/start-scaled.png"
}

case_scaled_drop_left() {
    local field_x field_y
    IFS=, read -r field_x field_y _ <<<"$(probe field)"
    # The end of the Z axis, the 2 x 2 block of canvas pixel (100, 20), dropped on the screen pixel
    # left of the field: canvas X -1, the block that screen pixel belongs to; Y 141 / 2 = 70.
    xdotool mousemove $((field_x + 201)) $((field_y + 41)) mousedown 1
    xdotool mousemove $((field_x + 100)) $((field_y + 141))
    xdotool mousemove $((field_x - 1)) $((field_y + 141)) mouseup 1
    xdotool mousemove $((field_x + 20)) $((field_y + 700))
    render dropped-left --grid 20x20 --handles 100,200,20,300,300,200,-1,70
    convert "$work/dropped-left.png" -scale 200% "$work/dropped-left-scaled.png"
    expect_screen_area "716x626+$field_x+$field_y" "$work/dropped-left-scaled.png"
}

case_dpi_change() {
    [ -s "$work/spin-places-96" ] && [ -s "$work/labels-96.png" ] ||
        { echo "$name: first-picture left no start at 96 pixels per inch to compare with"; exit 1; }
    # The suggested place: the designed one, with the designed client area inside the frame.
    local outer_w outer_h client_w client_h
    IFS=, read -r _ _ outer_w outer_h <<<"$(probe outer)"
    IFS=, read -r client_w client_h <<<"$(probe client)"
    [ "$(probe_report dpi 96 367 321 $((358 + outer_w - client_w)) $((399 + outer_h - client_h)) |
        sed -n 's/^dpi=//p')" = done ] || { echo "$name: the DPI change was not sent"; exit 1; }
    expect_probe client 358,399
    [ "$(spin_places_in_window)" = "$(cat "$work/spin-places-96")" ] ||
        { echo "$name: spin controls at $(spin_places_in_window), not $(cat "$work/spin-places-96")"; exit 1; }
    IFS=, read -r X Y _ <<<"$(probe field)"
    HEIGHT=399
    expect_probe field "$X,$Y,358,313"
    render start --grid 20x20
    expect_field start
    expect_screen_area "$(labels_area)" "$work/labels-96.png"
}

cases_96=(window focus-and-names first-picture field-name pointer drag double-click-drag right-drag
    lost-capture click hold hold-lost-capture keys value narrow wide maximised)
cases_192=(scaled scaled-drop-left dpi-change)

wanted() {
    [ ${#only[@]} = 0 ] && return 0
    local one
    for one in "${only[@]}"; do [ "$one" = "$1" ] && return 0; done
    return 1
}

# Each case in a shell of its own, on a fresh start; a failing one ends with its window.
failed=()
run_case() {
    local case=$1 status
    wanted "$case" || return 0
    echo "$name: == $case"
    set +e
    (
        set -eE
        trap 'echo "$name: $case: failed at line $LINENO: $BASH_COMMAND"' ERR
        trap stop_window EXIT
        start_plot_exe
        "case_${case//-/_}"
        close_plot
    )
    status=$?
    set -e
    if [ "$status" = 0 ]; then
        echo "$name: $case: ok"
    else
        echo "$name: $case: FAILED"
        failed+=("$case")
    fi
}

for case in "${cases_96[@]}"; do run_case "$case"; done

# A screen of 192 pixels per inch, read when the prefix's server next starts.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
wineserver -w
for case in "${cases_192[@]}"; do run_case "$case"; done

if [ ${#failed[@]} != 0 ]; then
    echo "$name: failed: ${failed[*]}"
    exit 1
fi
echo "$name: all cases passed"
