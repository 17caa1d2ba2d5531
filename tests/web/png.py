"""The pixels of a PNG file, read with the standard library alone (grey of 1 to 8 bits, palette,
8-bit RGB and RGBA, not interlaced: what surface-render and the browsers write)."""

import struct
import zlib

_CHANNELS = {0: 1, 2: 3, 3: 1, 6: 4}


def _unfilter(rows, stride, channels):
    previous = bytearray(stride)
    for kind, line in rows:
        line = bytearray(line)
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise ValueError("unknown PNG filter %d" % kind)
        previous = line
        yield line


class Picture:
    """Width x height pixels, each an (R, G, B) tuple, rows top to bottom."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def crop(self, left, top, width, height):
        rows = [self.pixels[(top + y) * self.width + left:(top + y) * self.width + left + width]
                for y in range(height)]
        return Picture(width, height, [p for row in rows for p in row])

    def first_difference(self, other):
        """None when both are the same size with the same pixels, else a line saying where not."""
        if (self.width, self.height) != (other.width, other.height):
            return "sizes differ: %dx%d and %dx%d" % (self.width, self.height, other.width,
                                                      other.height)
        for index, (a, b) in enumerate(zip(self.pixels, other.pixels)):
            if a != b:
                return "first differing pixel at %d,%d: %s against %s" % (
                    index % self.width, index // self.width, a, b)
        return None


def read(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    offset, chunks = 8, {}
    idat = b""
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        offset += 12 + length
        if kind == b"IDAT":
            idat += body
        else:
            chunks.setdefault(kind, body)
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if colour not in _CHANNELS or interlace or (depth != 8 and colour not in (0, 3)):
        raise ValueError("unsupported PNG: depth %d, colour type %d" % (depth, colour))
    channels = _CHANNELS[colour]
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)
    raw = zlib.decompress(idat)
    rows = ((raw[y * (stride + 1)], raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for y in range(height))
    palette = chunks.get(b"PLTE", b"")
    top = (1 << depth) - 1
    pixels = []
    for line in _unfilter(rows, stride, step):
        if depth < 8:
            values = [(line[(x * depth) // 8] >> (8 - depth - (x * depth) % 8)) & top
                      for x in range(width)]
        elif channels == 1:
            values = list(line)
        else:
            pixels.extend(tuple(line[i:i + 3]) for i in range(0, len(line), channels))
            continue
        if colour == 3:
            pixels.extend(tuple(palette[3 * v:3 * v + 3]) for v in values)
        else:
            pixels.extend((v * 255 // top,) * 3 for v in values)
    return Picture(width, height, pixels)
