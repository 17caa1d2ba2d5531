# Shared by the tests that put a program on the desktop's accessibility bus. Source it after
# xvfb_session.sh (it needs `name` and `work`).
#   start_a11y_buses        a session D-Bus, the AT-SPI bus launcher (which starts the
#                           accessibility bus and tells every toolkit that accessibility is on)
#                           and the registry; exports DBUS_SESSION_BUS_ADDRESS
#   stop_a11y_buses         stops them, and the program in `app` before them
#   fail_start WHAT LOG     fails with the log of the process that did not come up
# Every process is started here and stopped by its PID.

launcher_program=/usr/libexec/at-spi-bus-launcher
registry_program=/usr/libexec/at-spi2-registryd
for needed in dbus-daemon dbus-send "$launcher_program" "$registry_program"; do
    command -v "$needed" >/dev/null ||
        { echo "$name: $needed is missing (scripts/setup.sh installs it)"; exit 1; }
done

session_bus="" launcher="" a11y_bus="" registry="" runtime=""
stop_a11y_buses() {
    # The program first, so that it leaves the buses before they go.
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; app=""; fi
    local pid
    for pid in $registry $launcher $a11y_bus $session_bus; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $registry $launcher $a11y_bus $session_bus; do
        wait "$pid" 2>/dev/null || true
    done
    registry="" launcher="" a11y_bus="" session_bus=""
    if [ -n "$runtime" ]; then rm -rf "$runtime"; runtime=""; fi
}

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

start_a11y_buses() {
    # The accessibility bus's socket lives in the launcher's runtime directory: a short path of
    # its own, as a socket's path is limited to about 100 bytes.
    runtime=$(mktemp -d /tmp/a11y-bus.XXXXXX)
    export XDG_RUNTIME_DIR=$runtime

    # The session bus, in the foreground of its own process so that $! is its PID. Its
    # configuration names no service directories: nothing on it can be started by activation, so
    # every process on the buses is one started here.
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

    # The launcher owns org.a11y.Bus on the session bus, starts the accessibility bus as its child
    # at once, and with --a11y=1 tells every toolkit that accessibility is on.
    "$launcher_program" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
    launcher=$!
    local a11y_address=""
    for _ in $(seq 100); do
        if [ "$(owner_pid "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)" = "$launcher" ]; then
            a11y_address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus \
                /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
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

    # The registry, started here rather than by the accessibility bus's activation so that its
    # PID is known; it is the one registry only if it owns the registry's name.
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
}
