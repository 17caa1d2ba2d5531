# Sourced, not run: builds the build's one Debian package with CPack into WORK/out and sets `deb`
# to it. Needs `build` (the build directory), `work` (a fresh scratch directory) and `fail`.

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/*.deb)
if [ ${#debs[@]} != 1 ] || ! [ -f "${debs[0]}" ]; then
    fail "expected one .deb in $work/out, found: ${debs[*]}"
fi
deb=${debs[0]}
echo "$(basename "$0" .sh): built $(basename "$deb")"
