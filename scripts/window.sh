# Sourced, not run: surface-plot's window on the X display in DISPLAY, found by its caption.
# Needs `name` (the prefix of every message) and `work` (a scratch directory); sets `app` to the
# program's process, which stop_window (or the caller) ends.
#   SURFACE_PLOT_CAPTION        the window's caption, exported for the clients that look for it
#   start_window PROGRAM [ARG...]
#                               starts PROGRAM with ARGs, its output in $work/surface-plot.log,
#                               and waits until its window is shown; sets app and wid (the window)
#   stop_window                 stops the program by its PID and waits until it and its window
#                               are gone; empties app

export SURFACE_PLOT_CAPTION="Построение поверхности"

start_window() {
    "$@" >"$work/surface-plot.log" 2>&1 &
    app=$!
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name "^$SURFACE_PLOT_CAPTION\$" |
        head -n 1)
    if [ -z "$wid" ]; then
        echo "$name: the window did not appear" >&2
        cat "$work/surface-plot.log" >&2
        exit 1
    fi
}

stop_window() {
    if [ -n "$app" ]; then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        app=""
        # The server lets the window go once it has seen the connection close, which is not
        # ordered with other clients' requests: a window found next could still be this one.
        for _ in $(seq 100); do
            xwininfo -id "$wid" >/dev/null 2>&1 || break
            sleep 0.1
        done
    fi
}
