# Sourced, not run: surface-plot's window on the X display in DISPLAY, found by its caption.
# Needs `name` (the prefix of every message) and `work` (a scratch directory); sets `app` to the
# program's process, which stop_window (or the caller) ends.
#   SURFACE_PLOT_CAPTION        the window's caption, exported for the clients that look for it
#   start_window PROGRAM [ARG...]
#                               starts PROGRAM with ARGs, its output in $work/surface-plot.log,
#                               and waits until its window is shown; sets app and wid (the window).
#                               Fails with the program's output when it ends without one
#   stop_window                 stops the program by its PID and waits until it and its window
#                               are gone; empties app

export SURFACE_PLOT_CAPTION="Построение поверхности"

start_window() {
    "$@" >"$work/surface-plot.log" 2>&1 &
    app=$!
    wid=""
    # Up to a minute, for a loaded machine; a program that has ended shows no window any more.
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name "^$SURFACE_PLOT_CAPTION\$" 2>/dev/null |
            head -n 1) || true
        [ -n "$wid" ] && return 0
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    echo "$name: the window did not appear" >&2
    cat "$work/surface-plot.log" >&2
    exit 1
}

stop_window() {
    if [ -n "$app" ]; then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        app=""
        # The server lets the window go once it has seen the connection close, which is not
        # ordered with other clients' requests: a window found next could still be this one.
        for _ in $(seq 100); do
            [ -n "${wid:-}" ] && xwininfo -id "$wid" >/dev/null 2>&1 || break
            sleep 0.1
        done
    fi
}
