#!/usr/bin/env bash
# install_tree.sh BUILD-DIR WORK-DIR: `cmake --install` of the build into a fresh prefix, then the
# launcher, the program and the icons checked where a desktop looks for them.
set -euo pipefail

build=$1 work=$2
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
bash "$here/check_launcher.sh" "" "$prefix"
