#!/usr/bin/env bash
# The real program on a virtual X display with two screens, a first one smaller than the window
# and a second one larger, with no window manager to move it. Separate X screens overlap in their
# coordinates, and a window shows on one of them only: the window is placed by the screen it is
# shown on, the one DISPLAY names, never by another that happens to hold its designed place. On
# the small screen its top-left corner goes to the screen's; on the large one it stands at its
# designed place. Where one X screen is split into monitors, they make one desktop, and the
# monitor that holds the designed place is the one the window is shown on, primary or not.
#
# usage: two_screens_xvfb.sh SURFACE-PLOT WORK-DIR
set -euo pipefail

plot=$1 work=$2
name=two-screens
. "$(dirname "$0")/xvfb_session.sh"
command -v xrandr >/dev/null || { echo "$name: xrandr is missing (scripts/setup.sh installs it)"; exit 1; }

start_xvfb 200x200 -screen 1 1024x768x24
display=$DISPLAY
failed=0

# split_screen SCREEN NAME:WxH+X+Y...: the X screen's monitors, the first one primary and holding
# the screen's one output.
split_screen() {
    local screen=$1 output=screen monitor geometry size
    shift
    for monitor in "$@"; do
        geometry=${monitor#*:} size=${monitor#*:}
        size=${size%%+*}
        # A millimetre a pixel: the physical size only has to be there.
        xrandr -display "$display.$screen" --setmonitor "${monitor%%:*}" \
            "${size%x*}/${size%x*}x${size#*x}/${size#*x}+${geometry#*+}" "$output" >/dev/null
        output=none
    done
    xrandr -display "$display.$screen" --output screen --primary >/dev/null
}

# Each row: the screen named in DISPLAY, its monitors ("-" for the whole screen as one), and the
# screen, left and top the window must open at.
while read -r screen monitors expected; do
    # shellcheck disable=SC2086 # a list of monitors
    [ "$monitors" = - ] || split_screen "$screen" ${monitors//,/ }
    export DISPLAY=$display.$screen
    start_plot "$plot"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    if [ "$SCREEN,$X,$Y" != "$expected" ]; then
        echo "$name: on $DISPLAY ($monitors) the window opens on screen $SCREEN at $X,$Y, not $expected"
        failed=1
    fi
    stop_window
done <<'ROWS'
0 - 0,0,0
1 - 1,367,321
1 left:200x200+0+0,right:824x768+200+0 1,367,321
ROWS
exit $failed
