# Sourced, not run: a virtual X display of its own for a script or test that shows the window.
# Needs `name` (the prefix of every message) and `work` (a scratch directory); sets `xvfb` to the
# server's process, which the caller ends.
#   start_xvfb WxH          starts the display and exports it as DISPLAY, with Qt on X

start_xvfb() {
    # Each display takes a number of its own, drawn from a wide range, rather than the lowest free
    # one that -displayfd would pick: an X server shutting down still holds its socket for a while
    # after it has given its number back, and a server started on that number in the meantime loses
    # its socket when the old one finally goes. A number that is taken makes Xvfb exit; another is
    # drawn then. Xvfb writes the number to fd 3 once clients can connect.
    local attempt
    for attempt in 1 2 3 4 5 6 7 8; do
        rm -f "$work/display"
        Xvfb ":$((1000 + RANDOM % 30000))" -displayfd 3 -screen 0 "$1x24" -nolisten tcp \
            3>"$work/display" >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        for _ in $(seq 100); do
            [ -s "$work/display" ] && break
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.1
        done
        [ -s "$work/display" ] && break
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=""
    done
    [ -n "$xvfb" ] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
    export QT_QPA_PLATFORM=xcb
    echo "$name: display $DISPLAY"
}
