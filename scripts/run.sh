#!/usr/bin/env bash
# Builds surface-plot and opens its window. On a machine without a display it shows the window
# on a virtual X display instead, saves a screenshot of it as a PNG, says where, and closes it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
# The programs alone: no tests or benchmarks are configured, so none of their libraries is needed.
cmake --preset run >/dev/null
cmake --build --preset run --target surface-plot
program=build/run/app/surface-plot

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

screenshot=$PWD/build/screenshot.png
work=$(mktemp -d)
name=run
. scripts/xvfb.sh
. scripts/window.sh
xvfb="" app="" own_session_bus=""
cleanup() {
    stop_window
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$own_session_bus" ] && kill "$own_session_bus" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "run: no display here; showing the window on a virtual display"
start_xvfb 1280x1024
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || start_session_bus

start_window "$program"

# The first paint has happened once the field's top-left corner shows its black frame.
for _ in $(seq 50); do
    import -window "$wid" "$screenshot"
    corner=$(convert "$screenshot" -format '%[pixel:p{0,0}]' info:)
    case $corner in black | "srgb(0,0,0)" | "rgb(0,0,0)") break ;; esac
    sleep 0.2
done
echo "run: screenshot of the window saved as $screenshot"

stop_window
