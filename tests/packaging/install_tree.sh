#!/usr/bin/env bash
# install_tree.sh BUILD-DIR WORK-DIR: `cmake --install` of the build into a fresh prefix, then the
# launcher, the program and the icons checked where a desktop looks for them, and surface-render
# and both manual pages where a shell and man look for them.
set -euo pipefail

build=$1 work=$2
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
bash "$here/check_launcher.sh" "" "$prefix"

fail() { echo "install_tree: $*"; exit 1; }
"$prefix/bin/surface-render" --help >/dev/null || fail "no surface-render that runs in $prefix/bin"
for page in surface-plot surface-render; do
    [ -f "$prefix/share/man/man1/$page.1.gz" ] || fail "no manual page of $page in $prefix/share/man"
done
echo "install_tree: surface-render and the manual pages of both programs installed"
