#!/usr/bin/env python3
"""svg_output.py SURFACE-RENDER WORK-DIR: for a table of plot states, surface-render writes the
PNG, the trace and the SVG in one run; the SVG must be well-formed XML of the field's size in
pixels, draw in the trace's order exactly the trace's shapes and, line for line, its segments
between the centres of their end pixels, and rasterised by rsvg-convert at 100 % it must give the
PNG's picture but for the pixels where a viewer's one-pixel stroke and the raster's line rule set
a slanted line differently. Exits 77 (skipped) after the XML checks where rsvg-convert is missing.
"""

import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib
from fractions import Fraction
from pathlib import Path

SVG = "{http://www.w3.org/2000/svg}"
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)

# name, arguments, and how far the rasterised SVG may be from the PNG. "exact" rows have only lines
# along rows and columns, circles and the frame: at most that many pixels may differ (the last
# pixel of a line, which the raster leaves out and a viewer's stroke may set, or the first one
# the other way). The other rows have slanted lines, whose one-pixel stroke covers two pixels at
# some steps where the raster sets one: as fractions of the PNG's black pixels, how many may be
# black only in the SVG and how many only in the PNG. Every differing pixel, in every row, must
# lie next to a black pixel of the other picture. A row without bounds is not rasterised:
# rsvg-convert draws through cairo, which holds coordinates in 24.8 fixed point, so a line that
# reaches further than 2^23 pixels comes out wrong there (a browser draws it as the PNG has it).
STATES = [
    ("Default", [], {"extra": Fraction(1, 5), "missing": Fraction(1, 50)}),
    ("CoarsestGrid", ["--grid", "1x1"], {"extra": Fraction(1, 10), "missing": Fraction(1, 100)}),
    ("FinestGrid", ["--grid", "50x50"], {"extra": Fraction(1, 5), "missing": Fraction(1, 100)}),
    ("SizeGridAndHandlesPartlyOutside",
     ["--size", "200x150", "--grid", "7x33", "--handles", "10,140,-30,60,180,120,40,-20"],
     {"extra": Fraction(1, 5), "missing": Fraction(1, 100)}),
    ("HandleEightMillionPixelsAway",
     ["--grid", "5x5", "--handles", "100,200,-8000000,300,300,200,100,20"],
     {"extra": Fraction(1, 10), "missing": Fraction(1, 100)}),
    ("HandleTwoBillionPixelsAway",
     ["--grid", "5x5", "--handles", "100,200,-2000000000,300,300,200,100,20"], None),
    ("AllHandlesOnOnePoint",
     ["--size", "160x120", "--grid", "5x4", "--handles", "50,40,50,40,50,40,50,40"],
     {"exact": 0}),
    ("GridAlongRowsAndColumns",
     ["--size", "160x120", "--grid", "5x4", "--handles", "20,20,120,20,20,100,20,20"],
     {"exact": 2}),
    ("GridAlongRowsAndColumnsUpwards",
     ["--size", "160x120", "--grid", "5x4", "--handles", "20,100,120,100,20,20,20,100"],
     {"exact": 2}),
    ("OnePixelField", ["--size", "1x1"], {"exact": 0}),
    ("FieldTwoPixelsWide", ["--size", "2x300", "--handles", "0,10,1,290,0,10,1,10"], {"exact": 2}),
]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---- the trace ----------------------------------------------------------------------------------

def drawn_operations(trace):
    """The trace's operations that draw something, in order: ("rect" | "ellipse", box, brush) and
    ("line", (x1, y1, x2, y2)); a line to the current position draws nothing."""
    drawn, brush, x, y = [], None, 0, 0
    for line in trace.splitlines():
        op, *args = line.split()
        numbers = [int(a) for a in args]
        if op == "brush":
            brush = "#%02x%02x%02x" % tuple(numbers)
        elif op in ("rect", "ellipse"):
            x1, y1, x2, y2 = numbers
            box = (min(x1, x2), min(y1, y2), max(x1, x2), max(y1, y2))
            if box[0] != box[2] and box[1] != box[3]:
                drawn.append((op, box, brush))
        elif op == "move":
            x, y = numbers
        elif op == "line":
            if (x, y) != tuple(numbers):
                drawn.append(("line", (x, y, *numbers)))
            x, y = numbers
        else:
            raise Failure(f"unknown trace operation {line!r}")
    return drawn


# ---- the SVG ------------------------------------------------------------------------------------

def exact(element, name):
    """An attribute as an exact number; every coordinate of the document is a multiple of 1/2."""
    value = Fraction(element.get(name))
    check(value.denominator in (1, 2), f"{name}={element.get(name)} is not in half pixels")
    return value


def outer_box(element):
    """The box that a rect's or an ellipse's outline covers: the shape itself grown by half the
    stroke, and a shape filled with the pen and no stroke is its own box."""
    half = Fraction(0) if element.get("stroke") == "none" else Fraction(1, 2)
    if element.tag == SVG + "rect":
        x, y = exact(element, "x"), exact(element, "y")
        return (x - half, y - half, x + exact(element, "width") + half,
                y + exact(element, "height") + half)
    cx, cy = exact(element, "cx"), exact(element, "cy")
    rx, ry = exact(element, "rx") + half, exact(element, "ry") + half
    return (cx - rx, cy - ry, cx + rx, cy + ry)


def check_document(root, width, height):
    check(root.tag == SVG + "svg", f"the root is {root.tag}")
    check((root.get("width"), root.get("height")) == (str(width), str(height)),
          f"width and height {root.get('width')}x{root.get('height')}, not {width}x{height}")
    check(root.get("viewBox") == f"0 0 {width} {height}", f"viewBox {root.get('viewBox')}")
    for name, value in (("shape-rendering", "crispEdges"), ("stroke", "#000000"),
                        ("stroke-width", "1")):
        check(root.get(name) == value, f"{name}={root.get(name)}, not {value}")


def check_against_trace(root, drawn):
    elements = list(root)
    tags = [e.tag[len(SVG):] for e in elements]
    check(tags == [d[0] for d in drawn],
          f"{len(tags)} elements, not the trace's {len(drawn)} drawing operations in order")
    for element, operation in zip(elements, drawn):
        if operation[0] == "line":
            ends = tuple(exact(element, a) - Fraction(1, 2) for a in ("x1", "y1", "x2", "y2"))
            check(ends == operation[1], f"line {element.attrib} is not segment {operation[1]}")
            continue
        _, box, brush = operation
        check(outer_box(element) == box, f"{element.attrib} does not cover the box {box}")
        thin = box[2] - box[0] <= 2 or box[3] - box[1] <= 2
        fill = "#000000" if thin else brush
        check(element.get("fill") == fill, f"{element.attrib} is not filled with {fill}")


# ---- the pictures -------------------------------------------------------------------------------

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_png(path):
    """Width, height and the pixels as RGBA tuples, rows top to bottom, of a non-interlaced PNG of
    8 bits or fewer a sample: what surface-render and rsvg-convert write."""
    data = Path(path).read_bytes()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG")
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, []).append(data[at + 8:at + 8 + length])
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    check(depth <= 8 and interlace == 0, f"{path}: depth {depth}, interlace {interlace}")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    palette = chunks.get(b"PLTE", [b""])[0]
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)
    pixels, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            row[i] = (row[i] + (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]) & 255
        previous = row
        bits = "".join(f"{byte:08b}" for byte in row) if depth < 8 else None
        for x in range(width):
            if depth < 8:
                sample = int(bits[x * depth:(x + 1) * depth], 2)
                samples = [sample * 255 // ((1 << depth) - 1)] if colour == 0 else [sample]
            else:
                samples = list(row[x * channels:(x + 1) * channels])
            if colour == 3:
                pixels.append((*palette[3 * samples[0]:3 * samples[0] + 3], 255))
            elif colour in (0, 4):
                pixels.append((samples[0],) * 3 + (samples[1] if colour == 4 else 255,))
            else:
                pixels.append(tuple(samples) + (() if colour == 6 else (255,)))
    return width, height, pixels


def compare(png, rasterised, bounds):
    """Checks the rasterised SVG against the PNG; the counts of differing pixels."""
    width, height, want = png
    check(rasterised[:2] == (width, height), f"rasterised at {rasterised[:2]}")
    got = rasterised[2]
    check(set(got) <= {BLACK, WHITE}, "the rasterised SVG has pixels neither black nor white: "
          "crispEdges was not kept")

    def black(pixels, x, y):
        return 0 <= x < width and 0 <= y < height and pixels[y * width + x] == BLACK

    extra = missing = 0
    for y in range(height):
        for x in range(width):
            in_png, in_svg = black(want, x, y), black(got, x, y)
            if in_png == in_svg:
                continue
            extra += in_svg
            missing += in_png
            other = got if in_png else want
            check(any(black(other, x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)),
                  f"pixel ({x}, {y}) is black only in the {'PNG' if in_png else 'SVG'}, with no "
                  "black pixel of the other next to it")
    drawn = sum(p == BLACK for p in want)
    if "exact" in bounds:
        check(extra + missing <= bounds["exact"],
              f"{extra + missing} pixels differ, more than {bounds['exact']}")
    else:
        check(extra <= bounds["extra"] * drawn,
              f"{extra} of {drawn} pixels black only in the SVG, more than {bounds['extra']}")
        check(missing <= bounds["missing"] * drawn,
              f"{missing} of {drawn} pixels black only in the PNG, more than {bounds['missing']}")
    return drawn, extra, missing


# ---- the table ----------------------------------------------------------------------------------

def size_of(args):
    if "--size" in args:
        return tuple(int(n) for n in args[args.index("--size") + 1].split("x"))
    return 358, 313


def run_state(program, work, name, args, bounds, rasterise):
    folder = work / name
    folder.mkdir(parents=True)
    png, trace, svg = folder / "p.png", folder / "t.txt", folder / "v.svg"
    result = subprocess.run(
        [program, *args, "--png", str(png), "--trace", str(trace), "--svg", str(svg)],
        capture_output=True, text=True)
    check(result.returncode == 0 and result.stderr == "",
          f"surface-render exited {result.returncode}: {result.stderr}")
    try:
        root = ET.parse(svg).getroot()
    except ET.ParseError as error:
        raise Failure(f"the SVG is not well-formed XML: {error}")
    width, height = size_of(args)
    check_document(root, width, height)
    drawn = drawn_operations(trace.read_text())
    check_against_trace(root, drawn)
    lines = sum(d[0] == "line" for d in drawn)
    if rasterise is None or bounds is None:
        return f"{lines} lines as traced"
    rasterised = folder / "rsvg.png"
    result = subprocess.run([rasterise, str(svg), "-o", str(rasterised)],
                            capture_output=True, text=True)
    check(result.returncode == 0, f"rsvg-convert failed: {result.stderr}")
    black, extra, missing = compare(read_png(png), read_png(rasterised), bounds)
    return (f"{lines} lines as traced; of {black} black pixels {missing} white in the SVG, "
            f"{extra} more black")


def main():
    program, work = sys.argv[1], Path(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    rasterise = shutil.which("rsvg-convert")
    failed = 0
    for name, args, bounds in STATES:
        try:
            print(f"{name}: {run_state(program, work, name, args, bounds, rasterise)}")
        except Failure as failure:
            print(f"{name}: FAILED: {failure}")
            failed += 1
    if failed:
        return 1
    if rasterise is None:
        print("rsvg-convert is missing (scripts/setup.sh test installs librsvg2-bin): "
              "the SVG is not compared with the PNG")
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main())
