#!/usr/bin/env bash
# The program where the toolkit can open no display or platform: one line on standard error that
# names what could not be opened and why and points to surface-render, exit status 1, no abort,
# no core and no line of a library's own, except where the X server refuses the client: the X
# library writes the server's reason to standard error itself, before the program's line. And
# every run that the toolkit starts is started: its command-line options as the toolkit reads
# them, the last one winning.
#
# usage: no_display.sh SURFACE-PLOT WORK-DIR
set -euo pipefail

plot=$1 work=$2
name=no-display
. "$(dirname "$0")/xvfb_session.sh"
failed=0
# Each run starts from the same environment but for what its row sets.
clean_env="-u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE"

# An X authority file whose one cookie (hex) stands for every display, as no number is known
# before the server has started: family "wild", no address, no display number.
write_cookie() {
    {
        printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
        printf '%b' "$(printf '%s' "$2" | sed 's/../\\x&/g')"
    } >"$1"
}
new_cookie() { od -An -N16 -tx1 /dev/urandom | tr -d ' \n'; }

# A live display that lets in only the clients holding its cookie.
cookie=$(new_cookie)
write_cookie "$work/server.auth" "$cookie"
write_cookie "$work/right.auth" "$cookie"
write_cookie "$work/wrong.auth" "$(new_cookie)"
export XAUTHORITY=$work/right.auth
start_xvfb 640x480 -auth "$work/server.auth"
live=$DISPLAY
# A display that nobody listens on: beyond the numbers of the suite's own displays.
dead=:65535
DISPLAY=$dead xdpyinfo >/dev/null 2>&1 && { echo "$name: something listens on $dead"; exit 1; }

# expect_refused LABEL SETTINGS ARGUMENTS LIBRARY-SAYS EXPECTED-PART...
# SETTINGS are env's arguments (every -u NAME before any NAME=VALUE), ARGUMENTS the program's.
# LIBRARY-SAYS is empty where the program's line must be all of standard error; otherwise what
# the X library's own lines before it say.
expect_refused() {
    local label=$1 settings=$2 arguments=$3 library_says=$4 status=0 lines
    shift 4
    # shellcheck disable=SC2086 # the settings and arguments are lists of words
    env $clean_env $settings timeout 60 "$plot" $arguments \
        </dev/null >"$work/out" 2>"$work/all-err" || status=$?
    tail -n 1 "$work/all-err" >"$work/err"
    head -n -1 "$work/all-err" | tr -d '\0' >"$work/library-err"
    lines=$(wc -l <"$work/all-err")
    if [ "$status" != 1 ] || [ -s "$work/out" ] ||
        { [ -z "$library_says" ] && [ "$lines" != 1 ]; } ||
        { [ -n "$library_says" ] && ! grep -qF -- "$library_says" "$work/library-err"; } ||
        grep -qF "cannot show the window" "$work/library-err"; then
        echo "$name: $label: exit $status, $lines lines on standard error:"
        cat "$work/all-err"
        failed=1
        return
    fi
    for part in "$@" "cannot show the window" "surface-render"; do
        if ! grep -qF -- "$part" "$work/err"; then
            echo "$name: $label: the message does not say '$part': $(cat "$work/err")"
            failed=1
        fi
    done
    # The window's users have the programs installed, not the source tree.
    if grep -qF "scripts/" "$work/err"; then
        echo "$name: $label: the message points into the source tree: $(cat "$work/err")"
        failed=1
    fi
    [ -z "$library_says" ] || echo "$name: $label: the X library: $(tr '\n' ' ' <"$work/library-err")"
    echo "$name: $label: $(cat "$work/err")"
}

# expect_window LABEL SETTINGS ARGUMENTS EXPECTED-PART...: the window shows on the live display,
# and what the toolkit said on the way is passed on.
expect_window() {
    local label=$1 settings=$2 arguments=$3
    shift 3
    # shellcheck disable=SC2086 # the settings and arguments are lists of words
    start_window env $clean_env $settings "$plot" $arguments
    stop_window
    for part in "$@"; do
        if ! grep -qF -- "$part" "$work/surface-plot.log"; then
            echo "$name: $label: the program's output does not say '$part':"
            cat "$work/surface-plot.log"
            failed=1
        fi
    done
    echo "$name: $label: the window shows on $live"
}

# expect_running LABEL SETTINGS ARGUMENTS: a platform without a screen to look at (offscreen)
# keeps the program running until it is stopped, as it would on a display.
expect_running() {
    local label=$1 settings=$2 arguments=$3 status=0
    # shellcheck disable=SC2086 # the settings and arguments are lists of words
    env $clean_env $settings timeout 3 "$plot" $arguments </dev/null >"$work/out" 2>"$work/err" ||
        status=$?
    if [ "$status" != 124 ]; then
        echo "$name: $label: ended with $status instead of running:"
        cat "$work/err"
        failed=1
    else
        echo "$name: $label: runs"
    fi
}

# Each row: what is tried, env's settings, the program's arguments ("-" for none), and the
# outcome ("window", "running", "refused", or "refused by the server" with what the X library's
# own lines say before "^") with the parts that the program's output must name ("^" between).
while IFS='|' read -r label settings arguments outcome parts; do
    [ "$arguments" = - ] && arguments=""
    IFS='^' read -r -a expected <<<"$parts"
    case $outcome in
        window) expect_window "$label" "$settings" "$arguments" "${expected[@]}" ;;
        running) expect_running "$label" "$settings" "$arguments" ;;
        refused) expect_refused "$label" "$settings" "$arguments" "" "${expected[@]}" ;;
        "refused by the server")
            expect_refused "$label" "$settings" "$arguments" "${expected[@]}" ;;
        *) echo "$name: $label: no such outcome '$outcome'"; failed=1 ;;
    esac
done <<ROWS
the display in DISPLAY|DISPLAY=$live|-|window|
named by --display|-u DISPLAY|--display $live|window|
named by -display|DISPLAY=$dead|-display $live|window|
asked for xcb in capitals|QT_QPA_PLATFORM=XCB DISPLAY=$live|-|window|
Wayland before X, X there|QT_QPA_PLATFORM=wayland;xcb DISPLAY=$live|-|window|"wayland"
offscreen in the environment|QT_QPA_PLATFORM=offscreen DISPLAY=$dead|-|running|
named by --platform|-u DISPLAY|--platform offscreen|running|
the last -platform wins|-u DISPLAY|-platform xcb -platform offscreen|running|
nobody listens on the display|DISPLAY=$dead|-|refused|"$dead"
host that is not there|DISPLAY=nohost.invalid:0|-|refused|"nohost.invalid:0"
garbage|DISPLAY=garbage|-|refused|"garbage"
empty|DISPLAY=|-|refused|DISPLAY is unset or empty
unset|-u DISPLAY|-|refused|DISPLAY is unset or empty
asked for xcb|QT_QPA_PLATFORM=xcb DISPLAY=$dead|-|refused|"$dead"
asked for xcb in capitals, no display|QT_QPA_PLATFORM=XCB DISPLAY=$dead|-|refused|"$dead"
Wayland before X, neither there|QT_QPA_PLATFORM=wayland;xcb DISPLAY=$dead|-|refused|"wayland"^"$dead"
a Wayland session without Wayland|-u DISPLAY WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland|-|refused|"wayland"^DISPLAY is unset or empty
the last -platform wins, no display|DISPLAY=$dead|-platform offscreen -platform xcb|refused|"$dead"
the wrong cookie|DISPLAY=$live XAUTHORITY=$work/wrong.auth|-|refused by the server|MIT-MAGIC-COOKIE-1^"$live"
no cookie|DISPLAY=$live XAUTHORITY=$work/none.auth|-|refused by the server|Authorization required^"$live"
a frame buffer that is not there|QT_QPA_PLATFORM=linuxfb:fb=$work/no-fb|-|refused|"linuxfb" did not start: it found no screen
a platform that is not installed|QT_QPA_PLATFORM=no-such-platform|-|refused|"no-such-platform" is not installed
ROWS
exit $failed
