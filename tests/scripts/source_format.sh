#!/usr/bin/env bash
# source_format.sh SOURCE-DIR: every C++ source and header that git tracks in SOURCE-DIR is laid
# out as clang-format lays it out by the root's .clang-format; each one that is not is named, with
# the command that fixes it. Ends with 77 (skipped) where SOURCE-DIR is no git checkout.
set -euo pipefail

cd "$1"
fail() { echo "source_format: $*"; exit 1; }

command -v clang-format >/dev/null || fail "no clang-format (scripts/setup.sh test installs it)"
[ -f .clang-format ] || fail "no .clang-format in $1"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
    echo "source_format: $1 is no git checkout, nothing to list"
    exit 77
}
files=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
((${#files[@]})) || fail "git lists no C++ source in $1"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
clang-format --dry-run -Werror "${files[@]}" >/dev/null 2>"$log" || status=$?
unformatted=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' "$log" | sort -u)
if [ "$status" != 0 ] || [ -n "$unformatted" ]; then
    [ -n "$unformatted" ] || fail "clang-format ended with status $status"
    echo "source_format: not laid out by .clang-format:"
    sed 's/^/  /' <<<"$unformatted"
    echo "source_format: run clang-format -i on them"
    exit 1
fi
echo "source_format: all ${#files[@]} C++ sources are laid out by .clang-format"
