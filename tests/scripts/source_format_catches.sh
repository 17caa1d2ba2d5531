#!/usr/bin/env bash
# source_format_catches.sh SOURCE-DIR WORK-DIR: the layout check against scratch checkouts with the
# project's .clang-format: one whose sources are all laid out passes; one with a header and a source
# out of layout fails and names exactly those two; a folder with no git checkout is skipped (77).
set -euo pipefail

source=$1 work=$2
check=$source/tests/scripts/source_format.sh
rm -rf "$work" && mkdir -p "$work"

fail() { echo "source_format_catches: $*"; exit 1; }

# A checkout at FOLDER holding the given files, each NAME=TEXT.
checkout() {
    local folder=$1
    shift
    mkdir -p "$folder/sub"
    cp "$source/.clang-format" "$folder/"
    for entry in "$@"; do
        printf '%s' "${entry#*=}" >"$folder/${entry%%=*}"
    done
    git -C "$folder" init -q
    git -C "$folder" add -A
}

laid_out=$'int Twice(int v) {\n    return v * 2;\n}\n'
header=$'#pragma once\n\nint Twice(int v);\n'
checkout "$work/clean" "good.cpp=$laid_out" "sub/good.h=$header"
checkout "$work/dirty" "good.cpp=$laid_out" "sub/bad.h=#pragma once
int  Twice( int v );
" "bad.cpp=int Twice(int v) { return v*2; }
" "notes.txt=  not C++  "

status=0
bash "$check" "$work/clean" >"$work/clean.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/clean.log"; fail "a laid-out checkout failed ($status)"; }

status=0
bash "$check" "$work/dirty" >"$work/dirty.log" 2>&1 || status=$?
cat "$work/dirty.log"
[ "$status" = 1 ] || fail "a checkout with unformatted files ended with $status, not 1"
named=$(sed -n 's/^  //p' "$work/dirty.log" | sort | tr '\n' ' ')
[ "$named" = "bad.cpp sub/bad.h " ] || fail "named \"$named\", not the two unformatted files"

mkdir -p "$work/plain"
cp "$source/.clang-format" "$work/plain/"
status=0
GIT_CEILING_DIRECTORIES=$work bash "$check" "$work/plain" >"$work/plain.log" 2>&1 || status=$?
[ "$status" = 77 ] || { cat "$work/plain.log"; fail "a folder with no checkout ended with $status"; }
echo "source_format_catches: passes laid-out sources, names the two unformatted ones, skips no git"
