#!/usr/bin/env bash
# Times one full redraw of the field against the floor of filling its buffer white, for grids
# 20x20 and 50x50 on fields 358x313, 1920x1080 and 3840x2160, and with all four handles dragged
# about 2,000,000,000 pixels away, and a redraw right after a step of either grid count against a
# redraw of the same grid; the start picture drawn and written as a PNG, and surface-render's
# default PNG as a whole process, each against gnuplot's png terminal drawing a comparable plot in
# the same run (skipped, with a message, where gnuplot is missing); then prints the table of ratios
# and whether each goal holds. Every figure is the median over the repetitions, run interleaved in
# random order so that a busy spell of the machine spreads over all cases: CPU time of one call on
# one thread, or the wall clock for a whole process.
#
# Usage: scripts/bench.sh [Google Benchmark flags...]
#   e.g. scripts/bench.sh --benchmark_repetitions=15    (steadier medians on a busy machine)
# The raw results also go to build/release/bench/results.json. Exits with 1 when a goal is missed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh bench
cmake --preset release >/dev/null
cmake --build --preset release --target surface_bench

exec build/release/bench/surface_bench \
    --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 \
    --benchmark_out=build/release/bench/results.json \
    --benchmark_out_format=json \
    "$@"
