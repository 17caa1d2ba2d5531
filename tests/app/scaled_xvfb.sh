#!/usr/bin/env bash
# The real program on a virtual X display with QT_SCALE_FACTOR=2: the window opens at twice its
# designed place and size in screen pixels, and the field on the screen is surface-render's
# picture of the start state with every pixel a sharp 2 x 2 block.
#
# usage: scaled_xvfb.sh SURFACE-PLOT SURFACE-RENDER WORK-DIR
set -euo pipefail

plot=$1 render=$2 work=$3
name=scaled
. "$(dirname "$0")/xvfb_session.sh"

# Room for the window at twice its designed place and size.
start_xvfb 1600x1600
export QT_SCALE_FACTOR=2
start_plot "$plot"
[ "$X,$Y,$WIDTH,$HEIGHT" = "734,642,716,798" ] || { echo "scaled: not twice the designed place and size"; exit 1; }

"$render" --size 358x313 --grid 20x20 --png "$work/start.png"
convert "$work/start.png" -filter point -resize 200% "$work/expected.png"
expect_screen_area "716x626+$X+$Y" "$work/expected.png"
