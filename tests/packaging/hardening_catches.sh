#!/usr/bin/env bash
# hardening_catches.sh CXX WORK-DIR: the hardening check against small programs built with CXX,
# one hardened in every way and one for each way left out, which the check must name, and only it.
set -euo pipefail

cxx=$1 work=$2
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"

fail() { echo "hardening_catches: $*"; exit 1; }

# A buffer on the stack that strcpy fills, for the stack protector and the checked functions.
cat >"$work/program.cpp" <<'SOURCE'
#include <cstdio>
#include <cstring>
int main(int argc, char** argv) {
    char Copy[64];
    std::strcpy(Copy, argc > 1 ? argv[1] : "x");
    std::printf("%s\n", Copy);
    return Copy[0] == 'x' ? 0 : 1;
}
SOURCE

hardened=(-O2 -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE -pie -Wl,-z,relro,-z,now)

# name | flags added after the hardened ones | what the check must say
cases=(
    "hardened||"
    "no-pie|-fno-PIE -no-pie|is no position-independent executable"
    "no-relro|-Wl,-z,norelro|has no read-only relocations"
    "lazy|-Wl,-z,lazy|binds lazily"
    "no-stack-protector|-fno-stack-protector|has no stack protector"
    "unfortified|-U_FORTIFY_SOURCE|calls no fortified function"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name flags expected <<<"$row"
    # shellcheck disable=SC2086 # the flags are words
    "$cxx" "${hardened[@]}" $flags "$work/program.cpp" -o "$work/$name" ||
        fail "$name: could not build"
    status=0
    bash "$here/hardening.sh" fortified "$work/$name" >"$work/$name.log" 2>&1 || status=$?
    said=$(grep -c "^hardening: $name " "$work/$name.log" || true)
    if [ -z "$expected" ]; then
        [ "$status" = 0 ] || { cat "$work/$name.log"; fail "$name: the hardened program failed"; }
    else
        [ "$status" = 1 ] || fail "$name: ended with $status, not 1"
        grep -q "^hardening: $name $expected" "$work/$name.log" ||
            { cat "$work/$name.log"; fail "$name: not named as \"$expected\""; }
        [ "$said" = 1 ] || { cat "$work/$name.log"; fail "$name: more than the one lack named"; }
    fi
done
# An unoptimised build is not held to the checked functions, and only to them.
status=0
bash "$here/hardening.sh" unfortified "$work/unfortified" >"$work/loose.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/loose.log"; fail "unfortified: failed with fortification not asked"; }
echo "hardening_catches: the hardened program passes, each missing property is named alone"
