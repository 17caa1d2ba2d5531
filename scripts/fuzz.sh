#!/usr/bin/env bash
# Fuzzes sequences of mouse, spin and paint events through the interaction logic and the renderer
# (fuzz/, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, built with clang in
# build/fuzz). Replays every input in fuzz/regressions and fuzz/corpus once, then fuzzes for
# SECONDS (default 60) from a scratch corpus in build/fuzz/corpus, so the repository stays clean.
# A failing input is written to build/fuzz/findings/; once diagnosed, copy it to fuzz/regressions/.
#
# Usage: scripts/fuzz.sh [SECONDS]
#
# A long campaign runs the same binary on several cores and keeps growing the scratch corpus,
# e.g. 12 processes for 4 hours (each in libFuzzer's fork mode restarts after a crash and goes on):
#   build/fuzz/fuzz/surface_fuzz -fork=12 -ignore_crashes=1 -max_total_time=14400 \
#       -max_len=128 -timeout=20 -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus
# or, with independent jobs writing fuzz-<n>.log each:
#   build/fuzz/fuzz/surface_fuzz -jobs=12 -workers=12 -max_total_time=14400 \
#       -max_len=128 -timeout=20 -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus
# Add up the "stat::number_of_executed_units" lines (-print_final_stats=1) for the total.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh fuzz

build=build/fuzz
cxx="$(command -v clang++-14 || command -v clang++)"
# The plot library gets coverage instrumentation and both sanitizers; std::vector is annotated so
# that a write past a shrunk pixel buffer is reported too; assertions stay on (no NDEBUG).
flags="-O2 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
flags+=" -fno-sanitize-recover=all -D_GLIBCXX_SANITIZE_VECTOR=1 -D_GLIBCXX_ASSERTIONS"
# Comparison tracing would call into the runtime for every pixel of every fill and walk, a
# twentyfold slowdown, and the picture's integer comparisons are no puzzle for the mutator anyway.
flags+=" -fno-sanitize-coverage=trace-cmp"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE= \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DSURFACE_WERROR=ON \
    -DSURFACE_BUILD_FUZZ=ON \
    -DSURFACE_BUILD_APP=OFF \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target surface_fuzz

fuzzer="$build/fuzz/surface_fuzz"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

echo "fuzz: replaying the regressions and the seed corpus"
shopt -s nullglob
known=(fuzz/regressions/* fuzz/corpus/*)
if ((${#known[@]})) && ! replay="$("$fuzzer" "${known[@]}" 2>&1)"; then
    echo "$replay" | grep -v '^Executed '
    echo "fuzz: a known input fails"
    exit 1
fi
echo "fuzz: ${#known[@]} known inputs pass"

mkdir -p "$build/corpus" "$build/findings"
cp -n fuzz/corpus/* fuzz/regressions/* "$build/corpus/" 2>/dev/null || true
echo "fuzz: fuzzing for ${seconds} s"
"$fuzzer" -max_total_time="$seconds" -max_len=128 -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$build/findings/" "$build/corpus"
