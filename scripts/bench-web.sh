#!/usr/bin/env bash
# The web page's three figures in one run (bench/web/bench_web.py): a 50 x 50 redraw in the page's
# WebAssembly build, in headless Chromium, against the native build of the same code with the
# same flags (goal: at most 1.5 times); opening the page to its exact first picture against a
# bare page that only puts a ready 358 x 313 picture on a canvas (goal: at most 1.3 times); and
# the size of surface-plot.html (goal: at most 300 KB). Exits with 1 when a goal is missed.
#
# usage: scripts/bench-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh web
cmake --preset web >/dev/null
cmake --build --preset web --target surface-render surface_plot_page surface-web-redraw
# Debian's Python, which has the websocket client the browser is driven with.
exec /usr/bin/python3 bench/web/bench_web.py build/web
