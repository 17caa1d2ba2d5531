# Shared by the tests that run the real program on a virtual X display. Source it after setting
# `name` (the prefix of every message) and `work` (a scratch directory, emptied here).
#   start_xvfb WxH [OPTION...]
#                           a display of its own, exported as DISPLAY (from scripts/xvfb.sh)
#   start_plot PROGRAM [ARG...]
#                           starts the window (start_window of scripts/window.sh); sets app, wid
#                           and its geometry X, Y, WIDTH, HEIGHT
#   stop_window             stops it (from scripts/window.sh)
#   expect_screen_area GEOMETRY PICTURE
#                           waits until the screen area WxH+X+Y equals PICTURE, pixel for pixel

for tool in Xvfb xdpyinfo xwininfo xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work"

scripts=$(dirname "${BASH_SOURCE[0]}")/../../scripts
. "$scripts/xvfb.sh"
. "$scripts/window.sh"

xvfb="" app="" own_session_bus=""
cleanup() {
    stop_window
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    if [ -n "$own_session_bus" ]; then kill "$own_session_bus" 2>/dev/null || true; fi
    wait 2>/dev/null || true
}
trap cleanup EXIT

# A session bus of the test's own, as a desktop session has (see start_session_bus).
start_session_bus

start_plot() {
    start_window "$@"
    # No window manager: the window has no frame, and its position is the client area's origin.
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    echo "$name: window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
}

expect_screen_area() {
    local geometry=$1 expected=$2 differing=""
    for _ in $(seq 50); do
        import -window root "$work/screen.png"
        convert "$work/screen.png" -crop "$geometry" +repage "$work/area.png"
        differing=$(compare -metric AE "$work/area.png" "$expected" null: 2>&1 || true)
        [ "$differing" = "0" ] && { echo "$name: screen equals $(basename "$expected")"; return 0; }
        sleep 0.2
    done
    echo "$name: screen differs from $(basename "$expected") in $differing pixels"
    cp "$work/area.png" "$work/area-failed.png"
    return 1
}
