# Sourced, not run: a virtual X display of its own for a script or test that shows the window.
# Needs `name` (the prefix of every message) and `work` (a scratch directory); sets `xvfb` to the
# server's process, which the caller ends.
#   start_xvfb WxH [OPTION...]
#       starts a display whose first screen is WxH (24 bits), with Xvfb's further OPTIONs (another
#       screen, an authority file), and exports it as DISPLAY, with Qt on X. It is announced once
#       a client has connected to it; clients then need what that client had (XAUTHORITY).
#   draw_display_number     sets `number` to the display number that start_xvfb tries next; the
#                           shell's RANDOM decides it, so it must run in the shell itself
#   start_session_bus       starts a D-Bus session bus of its own and exports it, as a desktop
#                           session has one; sets `own_session_bus` to its process, which the
#                           caller ends

start_xvfb() {
    local size=$1 number
    shift
    # Each display takes a number of its own, drawn from a wide range, rather than the lowest free
    # one that -displayfd would pick: an X server shutting down still holds its socket for a while
    # after it has given its number back. A number that is taken makes Xvfb exit; another is drawn
    # then.
    # Without -noreset the server starts over each time its last client leaves, and a client that
    # connects meanwhile is dropped without a word: the first client (the probe below, or a program
    # that opens a connection only to close it) would leave a reset behind for the next one to
    # run into.
    for _ in 1 2 3 4 5 6 7 8; do
        rm -f "$work/display"
        draw_display_number
        Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" \
            3>"$work/display" >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        xvfb_answers "$number" && break
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=""
    done
    [ -n "$xvfb" ] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$number"
    export QT_QPA_PLATFORM=xcb
    echo "$name: display $DISPLAY"
}

draw_display_number() { number=$((1000 + RANDOM % 30000)); }

# Whether the server in `xvfb` comes up on display NUMBER: it writes the number to fd 3 once it
# has set itself up, and then a client must really get through. False once the server has exited,
# or when it has not answered for 20 seconds.
xvfb_answers() {
    for _ in $(seq 200); do
        kill -0 "$xvfb" 2>/dev/null || return 1
        if [ -s "$work/display" ] && xdpyinfo -display ":$1" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Without a session bus, every Qt program that reaches for one (its accessibility bridge does at
# start) has libdbus launch a bus for the display through dbus-launch, and under load that launch
# can hang for good, and the window's start with it.
start_session_bus() {
    command -v dbus-daemon >/dev/null || { echo "$name: dbus-daemon is missing (scripts/setup.sh installs it)" >&2; exit 1; }
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/session-bus" \
        >"$work/session-bus.log" 2>&1 &
    own_session_bus=$!
    for _ in $(seq 100); do [ -s "$work/session-bus" ] && break; sleep 0.1; done
    [ -s "$work/session-bus" ] || { echo "$name: the session bus did not start" >&2; cat "$work/session-bus.log" >&2; exit 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}
