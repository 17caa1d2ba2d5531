#!/usr/bin/env bash
# windows_libpng_recipe.sh SOURCE-DIR WORK-DIR: scripts/windows-libpng.sh against stand-ins for
# dpkg-query, apt-cache, apt-get, cmake and the compiler, which record what they are asked: the
# first run builds libpng, a run with nothing changed builds nothing, and a change of the native
# libpng's version, of the MinGW zlib's, of the compiler, of the script itself, or a library with
# no record of its recipe each builds it anew, once.
set -euo pipefail

source=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" "$work/state"
fail() { echo "windows_libpng_recipe: $*"; exit 1; }

state=$work/state
echo 1.6.39-2 >"$state/libpng"
echo 1.2.13-1 >"$state/zlib"
echo 12.0.1 >"$state/compiler"

cat >"$work/bin/dpkg-query" <<STUB
#!/bin/sh
case "\$*" in
    *libpng-dev*) cat "$state/libpng" ;;
    *libz-mingw-w64-dev*) cat "$state/zlib" ;;
    *) exit 1 ;;
esac
STUB
cat >"$work/bin/apt-cache" <<STUB
#!/bin/sh
echo "Version: \$(cat "$state/libpng")"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
v=${3#libpng1.6=}
mkdir -p "libpng1.6-${v%%-*}"
STUB
# cmake: a configure records the build (one line in builds) and its install prefix; an install
# puts the library there.
cat >"$work/bin/cmake" <<STUB
#!/bin/bash
if [ "\$1" = -S ]; then
    echo build >>"$state/builds"
    for a in "\$@"; do
        case \$a in -DCMAKE_INSTALL_PREFIX=*) prefix=\${a#*=} ;; esac
    done
    mkdir -p "\$4" && echo "\$prefix" >"\$4/prefix"
elif [ "\$1" = --install ]; then
    prefix=\$(cat "\$2/prefix")
    mkdir -p "\$prefix/lib" && echo library >"\$prefix/lib/libpng16.a"
fi
STUB
cat >"$work/bin/cc" <<STUB
#!/bin/sh
case "\$1" in
    -dumpmachine) echo x86_64-w64-mingw32 ;;
    -dumpfullversion) cat "$state/compiler" ;;
esac
STUB
chmod +x "$work/bin"/*

# A copy of the script, so that a change of it can be tried.
mkdir -p "$work/scripts"
cp "$source/scripts/windows-libpng.sh" "$work/scripts/"
script=$work/scripts/windows-libpng.sh
folder=$work/mingw-libpng

builds() { [ -f "$state/builds" ] && wc -l <"$state/builds" || echo 0; }

# step | what changes before the run | builds expected after it, in all
steps=(
    "first run||1"
    "nothing changed||1"
    "another libpng|echo 1.6.40-1 >$state/libpng|2"
    "another MinGW zlib|echo 1.3-1 >$state/zlib|3"
    "another compiler|echo 12.0.2 >$state/compiler|4"
    "another recipe|echo '# changed' >>$script|5"
    "no record of the recipe|rm $folder/recipe|6"
    "nothing changed again||6"
)
for row in "${steps[@]}"; do
    IFS='|' read -r step change expected <<<"$row"
    [ -z "$change" ] || eval "$change"
    PATH="$work/bin:$PATH" bash "$script" "$folder" "$work/bin/cc" >"$work/run.log" 2>&1 ||
        { cat "$work/run.log"; fail "$step: the script failed"; }
    [ -f "$folder/install/lib/libpng16.a" ] || fail "$step: no library installed"
    [ "$(builds)" = "$expected" ] || fail "$step: $(builds) builds in all, expected $expected"
done
echo "windows_libpng_recipe: built once, then again for each change of what it is built from"
