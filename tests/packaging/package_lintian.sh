#!/usr/bin/env bash
# package_lintian.sh BUILD-DIR WORK-DIR FORTIFY: builds the .deb with CPack and holds it to
# Debian's own rules: lintian reports no error and no warning, and no hardening tag at any level
# (FORTIFY "unfortified", for an unoptimised build, which glibc does not fortify, lets
# hardening-no-fortify-functions pass, and only it). Then it unpacks the package into a
# scratch root (dpkg -x, no package database) and checks what it carries: both programs, which run
# from there (surface-render draws a picture, and ends with each status its manual page names for
# the case); both manual pages, which man renders without a warning, surface-render's listing
# every option of its --help; the copyright file naming the licence the AppStream entry names; the
# changelog of the package's version.
set -euo pipefail

build=$1 work=$2 fortify=$3
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"

fail() { echo "package_lintian: $*"; exit 1; }

. "$here/build_deb.sh"

# lintian warns when it runs as root, which CI's containers are; its checks are the same then.
lintian_status=0
lintian --allow-root --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    lintian_status=$?
cat "$work/lintian.log"
[ "$lintian_status" = 0 ] || fail "lintian ended with status $lintian_status"
! grep -q '^[EW]: ' "$work/lintian.log" || fail "lintian reports errors or warnings"
allowed='^$'
[ "$fortify" = fortified ] || allowed=' hardening-no-fortify-functions '
hardening=$(grep -E '^[A-Z]: [^ ]+: hardening-' "$work/lintian.log" | grep -Ev -- "$allowed" || true)
[ -z "$hardening" ] || fail "lintian reports hardening tags: $hardening"
if [ "$fortify" = fortified ]; then
    echo "package_lintian: lintian reports no error, no warning and no hardening tag"
else
    echo "package_lintian: lintian reports no error, no warning and no hardening tag but" \
        "hardening-no-fortify-functions, as for any unoptimised build"
fi

root=$work/root
dpkg -x "$deb" "$root"
render=$root/usr/bin/surface-render
window=$root/usr/bin/surface-plot
man1=$root/usr/share/man/man1

for program in "$render" "$window"; do
    [ -x "$program" ] || fail "no program at $program"
    libraries=$(ldd "$program")
    if grep -q 'not found' <<<"$libraries"; then
        echo "$libraries"
        fail "$(basename "$program") needs libraries this system lacks"
    fi
done

# Each page renders, and groff finds nothing to warn about in it, on a UTF-8 terminal and on a
# plain ASCII one (the C locale, where a character the ASCII device lacks is a warning). The
# page's text goes to a file, its complaints to another.
for page in surface-plot surface-render; do
    file=$man1/$page.1.gz
    [ -f "$file" ] || fail "no manual page at $file"
    gzip -t "$file" || fail "$file is no gzip file"
    for locale in C C.UTF-8; do
        LC_ALL=$locale MANWIDTH=80 man --warnings -l "$file" >"$work/$page.txt" \
            2>"$work/$page.warnings" || fail "man -l $file failed: $(cat "$work/$page.warnings")"
        [ ! -s "$work/$page.warnings" ] ||
            fail "man warns about $page in $locale: $(cat "$work/$page.warnings")"
    done
    grep -q "^NAME" "$work/$page.txt" || fail "the page of $page has no NAME section"
    grep -Eq "^ *$page +- " "$work/$page.txt" || fail "the page's NAME is not $page"
    grep -q "^EXIT STATUS" "$work/$page.txt" || fail "the page of $page has no exit status"
done
grep -q "The four handles" "$work/surface-plot.txt" || fail "the window's page says nothing of the mouse"
echo "package_lintian: both manual pages render without a warning"

"$render" --help >"$work/help.txt" || fail "the installed surface-render --help failed"
options=$(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u)
[ -n "$options" ] || fail "surface-render --help names no option"
sed -n '/^OPTIONS/,/^[A-Z]/p' "$work/surface-render.txt" >"$work/options.txt"
for option in $options; do
    grep -Eq -- "^ +(-[a-zA-Z], ?)?$option\b" "$work/options.txt" ||
        fail "the manual page's OPTIONS lack $option"
done
echo "package_lintian: the manual page lists every option of --help:" $options

# The text of one row of the page's exit status table: the indented line starting with STATUS.
status_row() {
    sed -n '/^EXIT STATUS/,/^[A-Z]/p' "$work/surface-render.txt" | grep -E "^ +$1 " || true
}
# Runs the installed surface-render with the given arguments and checks that its status is one the
# manual page describes with WORD.
expect_status() {
    local word=$1 status=0
    shift
    (cd "$work" && "$render" "$@" 2>/dev/null) || status=$?
    row=$(status_row "$status")
    [ -n "$row" ] || fail "surface-render $* ended with $status, which the page does not list"
    grep -qi -- "$word" <<<"$row" || fail "surface-render $* ended with $status: \"$row\""
}
expect_status "picture was drawn" --png picture.png
[ "$(identify -format '%m %wx%h' "$work/picture.png")" = "PNG 358x313" ] ||
    fail "the installed surface-render drew no 358x313 PNG"
expect_status "could not be written" --png no-such-directory/picture.png
expect_status "arguments were bad" --grid many
echo "package_lintian: the installed surface-render draws, and ends as its page says"

doc=$root/usr/share/doc/surface-plot
[ -f "$doc/copyright" ] || fail "no copyright file"
licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' \
    "$root/usr/share/metainfo/org.example.surface_plot.metainfo.xml")
[ -n "$licence" ] || fail "the AppStream entry names no licence"
grep -qx "License: $licence" "$doc/copyright" || fail "the copyright file does not name $licence"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$doc/copyright" || fail "the copyright file is not in the machine-readable format"
version=$(dpkg-deb -f "$deb" Version)
zcat "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's last entry is not version $version"
echo "package_lintian: copyright under $licence, changelog of $version"
