#!/usr/bin/env bash
# check_launcher.sh ROOT PREFIX: checks an installed tree the way a desktop finds the program. The
# launcher lies in ROOT/PREFIX/share/applications and passes desktop-file-validate; the program
# its Exec line names is an executable in ROOT/PREFIX/bin (a directory on the user's PATH once
# ROOT is /); the icon its Icon line names is a PNG of each theme size in the hicolor theme under
# ROOT/PREFIX/share/icons, each exactly as large as its directory says; the software centres' entry
# in ROOT/PREFIX/share/metainfo names the launcher as its launchable and the program as its binary,
# under the launcher's name.
set -euo pipefail

root=$1 prefix=$2
base=$root$prefix
launcher=$base/share/applications/surface-plot.desktop
sides=(32 48 64 128 256)

fail() { echo "check_launcher: $*"; exit 1; }

[ -f "$launcher" ] || fail "no launcher at $launcher"
desktop-file-validate "$launcher" || fail "desktop-file-validate refuses $launcher"

# The value of KEY in the [Desktop Entry] group, untranslated.
entry() {
    awk -v key="$1" '
        /^\[/ { in_entry = ($0 == "[Desktop Entry]") }
        in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$launcher"
}

exec_line=$(entry Exec)
program=${exec_line%% *}
[ -n "$program" ] || fail "the launcher has no Exec line"
case $program in
    /*) installed=$root$program ;;
    *) installed=$base/bin/$program ;;
esac
if ! [ -f "$installed" ] || ! [ -x "$installed" ]; then
    fail "Exec names $program, but $installed is no executable file"
fi
echo "check_launcher: Exec $exec_line -> $installed"

icon=$(entry Icon)
case $icon in
    "" | */* | *.png) fail "Icon should be a theme name, not \"$icon\"" ;;
esac
for side in "${sides[@]}"; do
    file=$base/share/icons/hicolor/${side}x$side/apps/$icon.png
    [ -f "$file" ] || fail "no ${side}x$side icon at $file"
    size=$(identify -format '%wx%h' "$file")
    [ "$size" = "${side}x$side" ] || fail "$file is $size, not ${side}x$side"
done
echo "check_launcher: Icon $icon in hicolor ${sides[*]}"

metainfo=$(find "$base/share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
[ "$(printf '%s\n' "$metainfo" | grep -c .)" = 1 ] || fail "not one metainfo file in $base/share/metainfo"
# The text of the first element TAG (with its attributes) in the metainfo file.
element() { sed -n "s:.*<$1>\(.*\)</${1%% *}>.*:\1:p" "$metainfo" | head -n 1; }
[ "$(element 'launchable type="desktop-id"')" = "$(basename "$launcher")" ] ||
    fail "$metainfo does not name $(basename "$launcher") as its launchable"
[ "$(element binary)" = "$program" ] || fail "$metainfo does not provide the binary $program"
[ "$(element name)" = "$(entry Name)" ] || fail "$metainfo is not named as the launcher"
echo "check_launcher: metainfo $(basename "$metainfo") launches $(basename "$launcher")"
