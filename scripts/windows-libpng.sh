#!/usr/bin/env bash
# Builds libpng for the Windows build from Debian's own source package, against Debian's MinGW-w64
# zlib, and installs it under the folder given: the Windows surface-render then writes the same
# PNG bytes as the native one, whose libpng and zlib come from the same sources. The folder keeps
# what the library was built from (FOLDER/recipe: this script, the native libpng's version, the
# MinGW zlib's, the compiler); while that still holds the library is left as it is, so only the
# first configure pays for it, and once anything of it changes the library is built anew.
#
#   scripts/windows-libpng.sh FOLDER C-COMPILER
#
# Needs apt's "deb-src" entries and dpkg-dev (scripts/setup.sh sets up both).
set -euo pipefail
mkdir -p "$1"
folder=$(cd "$1" && pwd)
cc=$2
install=$folder/install
self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")

# (The first line: with a second architecture's libpng-dev installed dpkg-query lists both.)
native=$(dpkg-query -W -f='${source:Version}\n' libpng-dev 2>/dev/null | head -n 1 || true)
recipe="script $(sha256sum <"$self" | cut -d' ' -f1)
libpng $native
zlib $(dpkg-query -W -f='${Version}' libz-mingw-w64-dev 2>/dev/null || true)
compiler $("$cc" -dumpmachine) $("$cc" -dumpfullversion)"
if [ -f "$install/lib/libpng16.a" ] && [ "$(cat "$folder/recipe" 2>/dev/null)" = "$recipe" ]; then
    exit 0
fi

rm -rf "$folder/source" "$folder/build" "$folder/install" "$folder/recipe"
mkdir -p "$folder/source"
cd "$folder/source"
# The version of the native libpng first; if the archive no longer serves its source, the newest
# other version of the same upstream release that it does serve.
upstream=${native%%-*}
versions=$(apt-cache showsrc libpng1.6 | sed -n 's/^Version: //p' | sort -r -V -u)
fetched=""
for v in $native $versions; do
    [ -z "$upstream" ] || [ "${v%%-*}" = "$upstream" ] || continue
    if apt-get source -qq "libpng1.6=$v" >/dev/null 2>&1; then
        fetched=$v
        break
    fi
done
[ -n "$fetched" ] || {
    echo "windows-libpng: apt-get source libpng1.6 failed (are deb-src entries enabled?)" >&2
    exit 1
}
src=$(find . -mindepth 1 -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
echo "windows-libpng: building libpng $fetched for MinGW-w64"

mingw_root=/usr/x86_64-w64-mingw32
cmake -S "$src" -B "$folder/build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=AMD64 \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$mingw_root" \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
    -DZLIB_USE_STATIC_LIBS=ON -DZLIB_ROOT="$mingw_root" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DCMAKE_INSTALL_PREFIX="$install" >"$folder/configure.log" 2>&1 ||
    { cat "$folder/configure.log" >&2; exit 1; }
cmake --build "$folder/build" >"$folder/build.log" 2>&1 || { cat "$folder/build.log" >&2; exit 1; }
cmake --install "$folder/build" >/dev/null
printf '%s\n' "$recipe" >"$folder/recipe"
