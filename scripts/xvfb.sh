# Sourced, not run: a virtual X display of its own for a script or test that shows the window.
# Needs `name` (the prefix of every message) and `work` (a scratch directory); sets `xvfb` to the
# server's process, which the caller ends.
#   start_xvfb WxH          starts the display and exports it as DISPLAY, with Qt on X

start_xvfb() {
    # Xvfb picks a free display number itself and writes it to fd 3, so that parallel runs do not
    # collide.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
    export QT_QPA_PLATFORM=xcb
    echo "$name: display $DISPLAY"
}
