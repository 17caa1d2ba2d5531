#!/usr/bin/env bash
# The real program on the desktop's accessibility bus, as a screen reader finds it: a session
# D-Bus, the AT-SPI bus launcher (which starts the accessibility bus) and the registry, the window
# on a virtual X display, and a client (pyatspi) that walks the tree, sets both grid counts
# through the Value interface and tries every text-changing call on the spin controls' texts.
# Then the field on the screen must be surface-render's picture of the grid the client set, and
# the window must offer its window manager its icon at every size, with the caption as icon name.
# Last, real X input steps SpinEdit1 and moves the focus on, and the client must hear it.
# Every process is started here and stopped by its PID, whatever the way out.
#
# usage: a11y_bus.sh SURFACE-PLOT SURFACE-RENDER WORK-DIR
set -euo pipefail

plot=$1 render=$2 work=$3
name=a11y-bus
here=$(dirname "$0")
. "$here/xvfb_session.sh"

launcher_program=/usr/libexec/at-spi-bus-launcher
registry_program=/usr/libexec/at-spi2-registryd
python=/usr/bin/python3
for program in dbus-daemon dbus-send xprop "$launcher_program" "$registry_program" "$python"; do
    command -v "$program" >/dev/null ||
        { echo "$name: $program is missing (scripts/setup.sh installs it)"; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "$name: $python cannot import pyatspi (scripts/setup.sh installs python3-pyatspi)"; exit 1; }

session_bus="" launcher="" a11y_bus="" registry="" runtime=""
stop_bus() {
    # The program first, so that it leaves the buses before they go.
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; app=""; fi
    local pid
    for pid in $registry $launcher $a11y_bus $session_bus; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $registry $launcher $a11y_bus $session_bus; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$runtime" ]; then rm -rf "$runtime"; fi
}
trap 'stop_bus; cleanup' EXIT

# Fails with the log of the process that did not come up.
fail_start() {
    echo "$name: $1 did not start"
    if [ -s "$2" ]; then sed 's/^/    /' "$2"; fi
    exit 1
}

# The PID of the process that owns NAME on the bus at ADDRESS, or nothing.
owner_pid() {
    dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{print $2}'
}

start_xvfb 1280x1024

# The accessibility bus's socket lives in the launcher's runtime directory: a short path of its
# own, as a socket's path is limited to about 100 bytes.
runtime=$(mktemp -d /tmp/a11y-bus.XXXXXX)
export XDG_RUNTIME_DIR=$runtime

# The session bus, in the foreground of its own process so that $! is its PID. Its configuration
# names no service directories: nothing on it can be started by activation, so every process on
# the buses is one started here.
cat >"$work/session.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/session.conf" --nofork --nopidfile --print-address=3 \
    3>"$work/session-bus" >"$work/session-bus.log" 2>&1 &
session_bus=$!
for _ in $(seq 100); do [ -s "$work/session-bus" ] && break; sleep 0.1; done
[ -s "$work/session-bus" ] || fail_start "the session D-Bus" "$work/session-bus.log"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
export DBUS_SESSION_BUS_ADDRESS
echo "$name: session bus $DBUS_SESSION_BUS_ADDRESS (pid $session_bus)"

# The launcher owns org.a11y.Bus on the session bus, starts the accessibility bus as its child at
# once, and with --a11y=1 tells every toolkit that accessibility is on.
"$launcher_program" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
launcher=$!
a11y_address=""
for _ in $(seq 100); do
    if [ "$(owner_pid "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)" = "$launcher" ]; then
        a11y_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
    fi
    [ -n "$a11y_address" ] && break
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.1
done
[ -n "$a11y_address" ] || fail_start "the AT-SPI bus launcher" "$work/launcher.log"
# The bus daemon answers for its own name with its PID.
a11y_bus=$(owner_pid "$a11y_address" org.freedesktop.DBus)
[ -n "$a11y_bus" ] || fail_start "the accessibility bus" "$work/launcher.log"
echo "$name: accessibility bus $a11y_address (pid $a11y_bus, launcher $launcher)"

# The registry, started here rather than by the accessibility bus's activation so that its PID is
# known; it is the one registry only if it owns the registry's name.
"$registry_program" >"$work/registry.log" 2>&1 &
registry=$!
for _ in $(seq 100); do
    [ "$(owner_pid "$a11y_address" org.a11y.atspi.Registry)" = "$registry" ] && break
    kill -0 "$registry" 2>/dev/null || break
    sleep 0.1
done
[ "$(owner_pid "$a11y_address" org.a11y.atspi.Registry)" = "$registry" ] ||
    fail_start "the AT-SPI registry" "$work/registry.log"
echo "$name: registry (pid $registry)"

start_plot "$plot"

"$python" "$here/a11y_client.py" walk | tee "$work/tree.txt"
"$python" "$here/a11y_client.py" check 7 99 | tee "$work/check.txt"
grid=$(tail -n 1 "$work/check.txt" | sed -n 's/^grid //p')
[ "$grid" = "7x50" ] || { echo "$name: the client reports grid '$grid', not 7x50"; exit 1; }

# The field shows the picture of the grid the spin controls now show.
"$render" --size 358x313 --grid "$grid" --png "$work/expected.png"
expect_screen_area "358x313+$X+$Y" "$work/expected.png"

# The window manager gets the caption as icon name and the icon at every size.
icon_name=$(xprop -id "$wid" -notype _NET_WM_ICON_NAME)
[ "$icon_name" = "_NET_WM_ICON_NAME = \"$SURFACE_PLOT_CAPTION\"" ] ||
    { echo "$name: icon name is: $icon_name"; exit 1; }
sizes=$(xprop -id "$wid" -notype -len 1000000 _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
    tr -dc '0-9x \n' | awk '{print $1}' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 128 256 " ] || { echo "$name: window icon sizes: $sizes"; exit 1; }
echo "$name: icon name is the caption; window icon at $sizes"

"$python" "$here/a11y_client.py" events "$X" "$Y"
"$render" --size 358x313 --grid 8x50 --png "$work/stepped.png"
expect_screen_area "358x313+$X+$Y" "$work/stepped.png"
