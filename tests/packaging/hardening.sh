#!/usr/bin/env bash
# hardening.sh FORTIFY PROGRAM...: each program is built as Debian hardens its own packages: a
# position-independent executable (PIE), its relocations read-only after start (GNU_RELRO) and
# all bound at start (BIND_NOW), the stack protector in it (it calls __stack_chk_fail) and, with
# FORTIFY "fortified", glibc's checked functions (__*_chk) in it. FORTIFY is "unfortified" for an
# unoptimised build, which glibc does not fortify. Names every property a program lacks.
set -euo pipefail

fortify=$1
shift
case $fortify in fortified | unfortified) ;; *) echo "hardening: FORTIFY is $fortify" >&2; exit 2 ;; esac

missing=0
lacks() { echo "hardening: $(basename "$program") $*"; missing=1; }

for program in "$@"; do
    [ -f "$program" ] || { lacks "is not there ($program)"; continue; }
    dynamic=$(readelf -W -d "$program")
    symbols=$(readelf -W --dyn-syms "$program")
    grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || lacks "is no position-independent executable"
    readelf -W -l "$program" | grep -q 'GNU_RELRO' || lacks "has no read-only relocations (relro)"
    grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" ||
        lacks "binds lazily (no BIND_NOW)"
    grep -q ' __stack_chk_fail' <<<"$symbols" || lacks "has no stack protector"
    if [ "$fortify" = fortified ]; then
        grep -Eq ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || lacks "calls no fortified function"
    fi
done
[ "$missing" = 0 ] || exit 1
echo "hardening: $fortify, PIE, relro, now and stack protector in:" "${@##*/}"
