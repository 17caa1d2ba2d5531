#!/usr/bin/env bash
# The real program on a virtual X display of 320 x 240 pixels, smaller than the window, with no
# window manager to move it: the window opens with its top-left corner at the screen's, so that
# its title and its field's corner are on the screen, instead of at its designed place outside.
#
# usage: small_screen_xvfb.sh SURFACE-PLOT WORK-DIR
set -euo pipefail

plot=$1 work=$2
name=small-screen
. "$(dirname "$0")/xvfb_session.sh"

start_xvfb 320x240
start_plot "$plot"
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,358,399" ] || { echo "$name: not moved onto the screen"; exit 1; }
echo "$name: the window opens at the screen's top-left corner"
