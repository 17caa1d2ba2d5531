#!/usr/bin/env bash
# The Windows icon holds the program's picture at every side the window offers, in that order, and
# every pixel of each size is the picture's pixel under its centre.
#
# usage: icon_sizes.sh ICON PICTURE SIDE...
set -euo pipefail

icon=$1 picture=$2
shift 2
sides=$*

listed=$(identify -format '%w ' "$icon" | sed 's/ $//')
[ "$listed" = "$sides" ] || { echo "icon_sizes: the icon holds $listed, not $sides"; exit 1; }

index=0
for side in $sides; do
    convert "$icon[$index]" -alpha off txt:- >"${TMPDIR:-/tmp}/icon_sizes.$$.$side" 2>/dev/null
    index=$((index + 1))
done
convert "$picture" -alpha off txt:- >"${TMPDIR:-/tmp}/icon_sizes.$$.picture"
trap 'rm -f "${TMPDIR:-/tmp}"/icon_sizes.$$.*' EXIT

python3 - "${TMPDIR:-/tmp}/icon_sizes.$$" $sides <<'PYTHON'
import re, sys

prefix, sides = sys.argv[1], [int(s) for s in sys.argv[2:]]

def pixels(path):
    found = {}
    for line in open(path):
        m = re.match(r'(\d+),(\d+): \S+\s+#([0-9A-Fa-f]{6})', line)
        if m:
            found[(int(m[1]), int(m[2]))] = m[3].upper()
    return found

picture = pixels(prefix + '.picture')
source = max(x for x, _ in picture) + 1
failed = 0
for side in sides:
    scaled = pixels(f'{prefix}.{side}')
    # The picture's column and row whose pixel covers the centre of column or row d.
    under = lambda d: (2 * d + 1) * source // (2 * side)
    wrong = sum(scaled[(x, y)] != picture[(under(x), under(y))]
                for y in range(side) for x in range(side))
    print(f'icon_sizes: {side}x{side}: {wrong} pixels differ from the picture under their centres')
    failed += wrong != 0
sys.exit(1 if failed else 0)
PYTHON
