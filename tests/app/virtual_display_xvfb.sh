#!/usr/bin/env bash
# The virtual display that the window's tests and scripts start (scripts/xvfb.sh): a number that
# another server holds is given up for another one, the display is announced only once a client
# has got through to it, and it does not start over when its last client leaves (a client that
# connected during such a reset was dropped), so what one client leaves on it is there for the
# next.
#
# usage: virtual_display_xvfb.sh WORK-DIR
set -euo pipefail

work=$1
name=virtual-display
. "$(dirname "$0")/xvfb_session.sh"

# Another server holds the number that start_xvfb draws first: the shell's random numbers are
# seeded to know it, and the seed changes until that server comes up.
blocker=""
trap 'if [ -n "$blocker" ]; then kill "$blocker" 2>/dev/null || true; fi; cleanup' EXIT
for seed in $(seq 1 50); do
    RANDOM=$seed
    draw_display_number
    Xvfb ":$number" -nolisten tcp -noreset >"$work/blocker.log" 2>&1 &
    blocker=$!
    for _ in $(seq 200); do
        kill -0 "$blocker" 2>/dev/null || break
        xdpyinfo -display ":$number" >/dev/null 2>&1 && break 2
        sleep 0.1
    done
    kill "$blocker" 2>/dev/null || true
    wait "$blocker" 2>/dev/null || true
    blocker=""
done
[ -n "$blocker" ] || { echo "$name: no server to hold a number came up"; exit 1; }
taken=:$number

RANDOM=$seed
start_xvfb 64x64
[ "$DISPLAY" != "$taken" ] || { echo "$name: announced $taken, which another server holds"; exit 1; }
xdpyinfo >/dev/null || { echo "$name: $DISPLAY announced but cannot be opened"; exit 1; }
echo "$name: $taken was taken; $DISPLAY opens"

# A mark on the root window, which a reset would take away: each of the next clients connects
# after the one before has gone, and each must find it.
xprop -root -f SURFACE_PLOT_MARK 8s -set SURFACE_PLOT_MARK kept
for client in $(seq 10); do
    mark=$(xprop -root SURFACE_PLOT_MARK)
    [ "$mark" = 'SURFACE_PLOT_MARK(STRING) = "kept"' ] ||
        { echo "$name: client $client after the first finds: $mark"; exit 1; }
done
echo "$name: what a client leaves stays for the clients after it"
