#!/usr/bin/env bash
# The real program on a virtual X display given QT_SCALE_FACTOR values: a usable scale shows the
# window at that scale without a word; any other value (zero, out of bounds, not finite, not a
# number, empty) is refused in one line on standard error, and the window shows at scale 1, at its
# designed place and size.
#
# usage: scale_factor_xvfb.sh SURFACE-PLOT WORK-DIR
set -euo pipefail

plot=$1 work=$2
name=scale-factor
. "$(dirname "$0")/xvfb_session.sh"

# Room for the window at twice its designed place and size.
start_xvfb 1600x1600
failed=0
designed="367,321,358,399"

# Each row: QT_SCALE_FACTOR's value, the window's place and size on the screen (Qt rounds a
# quarter of the designed ones up), and how many lines refuse the value.
while IFS='|' read -r value geometry refused; do
    start_plot env QT_SCALE_FACTOR="$value" "$plot"
    stop_window
    said=$(grep -c "QT_SCALE_FACTOR=\"$value\" is not a scale" "$work/surface-plot.log" || true)
    # No other line of the program's or the toolkit's speaks of the scale.
    others=$(($(grep -ic "scale" "$work/surface-plot.log" || true) - said))
    verdict="$X,$Y,$WIDTH,$HEIGHT, said $said"
    if [ "$geometry" != "$X,$Y,$WIDTH,$HEIGHT" ] || [ "$said" != "$refused" ] || [ "$others" != 0 ]; then
        echo "$name: \"$value\": expected $geometry, said $refused; got $verdict:"
        cat "$work/surface-plot.log"
        failed=1
    else
        echo "$name: \"$value\": $verdict"
    fi
done <<ROWS
1|$designed|0
2|734,642,716,798|0
0.25|92,80,90,100|0
0|$designed|1
-1|$designed|1
1e9|$designed|1
1e-9|$designed|1
nan|$designed|1
inf|$designed|1
abc|$designed|1
|$designed|1
ROWS
exit $failed
