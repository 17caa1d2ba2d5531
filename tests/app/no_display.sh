#!/usr/bin/env bash
# The program where no X display can be opened: one line on standard error naming the display it
# tried and how to run without one, exit status 1, no abort and no core. Another platform chosen
# explicitly (offscreen) is not stopped by the check.
#
# usage: no_display.sh SURFACE-PLOT WORK-DIR
set -euo pipefail

plot=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failed=0

# expect_refused LABEL DISPLAY-SETTING EXPECTED-PART...
expect_refused() {
    local label=$1 setting=$2 status=0
    shift 2
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY $setting timeout 20 "$plot" \
        >"$work/out" 2>"$work/err" || status=$?
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$status" != 1 ] || [ "$lines" != 1 ] || [ -s "$work/out" ]; then
        echo "no-display: $label: exit $status, $lines lines on standard error:"
        cat "$work/err"
        failed=1
        return
    fi
    for part in "$@" "surface-render" "scripts/run.sh"; do
        if ! grep -qF -- "$part" "$work/err"; then
            echo "no-display: $label: the message does not say '$part': $(cat "$work/err")"
            failed=1
        fi
    done
    echo "no-display: $label: $(cat "$work/err")"
}

expect_refused "display that is not there" "DISPLAY=:65535" '":65535"'
expect_refused "host that is not there" "DISPLAY=nohost.invalid:0" '"nohost.invalid:0"'
expect_refused "garbage" "DISPLAY=garbage" '"garbage"'
expect_refused "empty" "DISPLAY=" "DISPLAY is unset or empty"
expect_refused "unset" "-u DISPLAY" "DISPLAY is unset or empty"
expect_refused "asked for xcb" "QT_QPA_PLATFORM=xcb DISPLAY=:65535" '":65535"'

# The offscreen platform needs no display: the window comes up and runs until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen DISPLAY=:65535 timeout 3 "$plot" >"$work/out" 2>"$work/err" || status=$?
if [ "$status" != 124 ]; then
    echo "no-display: offscreen with DISPLAY=:65535 ended with $status instead of running:"
    cat "$work/err"
    failed=1
else
    echo "no-display: offscreen runs whatever DISPLAY says"
fi
exit $failed
