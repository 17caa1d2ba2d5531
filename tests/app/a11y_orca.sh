#!/usr/bin/env bash
# A window's two spin controls through the real screen reader: Orca, with speech through
# speech-dispatcher and espeak-ng, on a virtual X display with a window manager, a session D-Bus,
# the AT-SPI launcher and registry, driven by real keys (xdotool) and by a client that sets a
# value through the Value interface. What Orca speaks (its debug log's SPEECH OUTPUT
# lines) must follow the table in a11y_orca.py. Run for surface-plot and for a window of plain
# QSpinBoxes with the same labels, the one table shows that it asks no more than a native spin
# button gives. Every process is started here, in a scratch HOME of its own, and stopped by its
# PID, whatever the way out.
#
# usage: a11y_orca.sh PROGRAM WORK-DIR [--native]   (--native: PROGRAM is the QSpinBox window)
set -euo pipefail

program=$1 work=$2 native=${3:-}
name=a11y-orca
here=$(dirname "$0")
. "$here/xvfb_session.sh"
. "$here/a11y_session.sh"

python=/usr/bin/python3
for tool in orca speech-dispatcher openbox gsettings; do
    command -v "$tool" >/dev/null ||
        { echo "$name: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "$name: $python cannot import pyatspi (scripts/setup.sh installs python3-pyatspi)"; exit 1; }

speechd="" wm="" orca=""
# Stops the process PID, by force if it has not ended 5 s after being asked to.
stop_pid() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
stop_all() {
    # The program and the screen reader first, so that they leave the buses before they go.
    local pid
    for pid in $app $orca $wm $speechd; do stop_pid "$pid"; done
    app="" orca="" wm="" speechd=""
    stop_a11y_buses
    cleanup
}
trap stop_all EXIT

# Waits up to 20 s for a line matching PATTERN in FILE, written by WHAT; fails with FILE, or
# with OUTPUT, WHAT's own output, when that says something.
await_line() {
    local pattern=$1 file=$2 what=$3 output=${4:-}
    for _ in $(seq 200); do
        grep -q -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    if [ -n "$output" ] && [ -s "$output" ]; then file=$output; fi
    fail_start "$what" "$file"
}

# A HOME of this run's own: Orca's settings, gsettings' keyfile and ALSA's configuration live in
# it, and nothing of the user's is read or changed.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# gsettings keeps its values in a file under HOME, with no dconf service to start on the bus.
export GSETTINGS_BACKEND=keyfile

start_xvfb 1280x1024
start_a11y_buses
gsettings set org.gnome.desktop.interface toolkit-accessibility true
[ "$(gsettings get org.gnome.desktop.interface toolkit-accessibility)" = true ] ||
    { echo "$name: toolkit-accessibility is not on"; exit 1; }

# Speech goes to ALSA's null device: nothing is played, and the audio server that the default
# output wants (which is missing here, and hangs its shutdown) is never asked for.
cat >"$HOME/.asoundrc" <<'ALSA'
pcm.!default { type null }
ALSA
cp -r /etc/speech-dispatcher "$work/speechd"
cat >>"$work/speechd/speechd.conf" <<CONF
AudioOutputMethod "alsa"
DefaultModule espeak-ng
CONF
sed -i "s|^LogDir .*|LogDir \"$work\"|" "$work/speechd/speechd.conf"
# The socket in the buses' runtime directory: a short path, and Orca is told it, so that no
# client starts a server of its own.
socket=$XDG_RUNTIME_DIR/speechd.sock
export SPEECHD_ADDRESS=unix_socket:$socket
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --communication-method unix_socket --socket-path "$socket" >"$work/speechd.log" 2>&1 &
speechd=$!
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    kill -0 "$speechd" 2>/dev/null || break
    sleep 0.1
done
[ -S "$socket" ] || fail_start "speech-dispatcher" "$work/speechd.log"
echo "$name: speech-dispatcher (pid $speechd)"

# The window manager gives the new window the keyboard focus and tells assistive tools so.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail_start "openbox" "$work/openbox.log"
echo "$name: openbox (pid $wm)"

# Orca's debug log, written line by line as it goes: Python keeps a file it writes in blocks of
# its own, which would reach the log long after Orca spoke; this run's own Python start-up hook
# (in the HOME's user site) asks for each line at once instead.
user_site=$(/usr/bin/python3 -c 'import site; print(site.getusersitepackages())')
mkdir -p "$user_site"
cat >"$user_site/usercustomize.py" <<'PYTHON'
import builtins

_open = builtins.open


def _open_line_buffered(file, mode="r", buffering=-1, *arguments, **options):
    if buffering == -1 and "b" not in mode and any(m in mode for m in "wax+"):
        buffering = 1
    return _open(file, mode, buffering, *arguments, **options)


builtins.open = _open_line_buffered
PYTHON
# It is ready once it has said so.
PYTHONUNBUFFERED=1 orca --user-prefs "$work/orca-prefs" \
    --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca=$!
# Orca refuses to start beside another Orca of the same login session, and says so on its output.
await_line "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" "Orca" "$work/orca.out"
echo "$name: Orca (pid $orca)"

# What Orca says from here on is about the window.
offset=$(stat -c %s "$work/orca.log")
"$program" >"$work/program.log" 2>&1 &
app=$!
# The table's runner: a11y_orca.py, or one that asks its rows of another kind of window
# (SURFACE_ORCA_TABLE: the web page's in a browser).
"$python" "${SURFACE_ORCA_TABLE:-$here/a11y_orca.py}" "$work/orca.log" "$offset" $native |
    tee "$work/table.txt"
