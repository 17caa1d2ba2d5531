#!/usr/bin/env bash
# The real program on the desktop's accessibility bus, as a screen reader finds it: a session
# D-Bus, the AT-SPI bus launcher (which starts the accessibility bus) and the registry, the window
# on a virtual X display, and a client (pyatspi) that walks the tree, sets both grid counts
# through the Value interface and tries every text-changing call on the spin controls' texts.
# Then the field on the screen must be surface-render's picture of the grid the client set, and
# the window must offer its window manager its icon at every size, with the caption as icon name.
# Last, real X input steps SpinEdit1 by key and by its arrow, the client sets its value, and the
# focus moves on and back: the object with the focus must always be the spin button, and every
# change must come from it, as a screen reader follows only the object with the focus.
# Every process is started here and stopped by its PID, whatever the way out.
#
# usage: a11y_bus.sh SURFACE-PLOT SURFACE-RENDER WORK-DIR
set -euo pipefail

plot=$1 render=$2 work=$3
name=a11y-bus
here=$(dirname "$0")
. "$here/xvfb_session.sh"

. "$here/a11y_session.sh"
python=/usr/bin/python3
command -v xprop >/dev/null || { echo "$name: xprop is missing (scripts/setup.sh installs it)"; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "$name: $python cannot import pyatspi (scripts/setup.sh installs python3-pyatspi)"; exit 1; }
trap 'stop_a11y_buses; cleanup' EXIT

start_xvfb 1280x1024
start_a11y_buses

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
# Up, Down and the up arrow step SpinEdit1 from 7 to 8, the held arrow to 50; Page Up and Page
# Down change nothing; the client then sets it to 33.
"$render" --size 358x313 --grid 33x50 --png "$work/stepped.png"
expect_screen_area "358x313+$X+$Y" "$work/stepped.png"
