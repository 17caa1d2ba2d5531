#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and window suites, the web page in real browsers, a
# bounded fuzzing run, the cross builds for arm64 and Windows under emulation, and the same suites
# built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

# Everything below: the suites, the fuzzing and the cross builds.
scripts/setup.sh test fuzz cross
jobs=$(nproc)

echo "== unit and window tests (dev)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== the web page in headless Chromium and Firefox (web)"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"

echo "== fuzzing event sequences for a bounded time (scripts/fuzz.sh SECONDS for longer)"
scripts/fuzz.sh 60

echo "== the cross builds for arm64 (qemu-user) and Windows (wine) against the native traces"
JOBS="$jobs" scripts/cross.sh

echo "== the same suites with AddressSanitizer and UndefinedBehaviorSanitizer (asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
