#!/usr/bin/env python3
"""The table's look in a window of any size, read from X window dumps (xwd).

The table is 800 x 600 logical pixels shown at the scale s that fits the
window: the smaller of width / 800 and height / 600 (kept from 1/2 to 4), as
a fraction. Logical x lies at device pixel floor(x s); the table (a child
window, the canvas, of floor(800 s) x floor(600 s)) is centred in the window
on the table's green.

  table_look.py scale <width> <height>
      prints the scale that fits, "n/d"
  table_look.py point <scale> <x> <y>
      prints the device pixel of logical (x, y) at the scale
  table_look.py check <dump> <reference> <scale> <canvas>
      checks the dump of the window: the canvas (WxH+X+Y, from xwininfo) is
      the table's size at the scale, centred and inside the window, the green
      shows around it and in the table's corners, and each of the human's
      cards that is shown is the reference's card (a dump of the table at
      scale 1) area-filtered to its place: at a whole scale that is blocks of
      the scale, at a fractional one the mean of the areas each pixel covers
      (a reference of "-" skips the cards' pixels). Prints the places (0 to 9)
      of the human's row that show a card.
"""
import re
import struct
import sys
from fractions import Fraction

GREEN = 0x077F00
CARD_WIDTH, CARD_HEIGHT = 63, 101


def fail(text):
    print("FAILED: " + text, file=sys.stderr)
    sys.exit(1)


def read_dump(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    size, width, height, line, colours = header[0], header[4], header[5], header[12], header[19]
    start = size + colours * 12

    def pixel(x, y):
        at = start + y * line + 4 * x
        return int.from_bytes(data[at:at + 4], "little") & 0xFFFFFF

    return width, height, pixel


def fitting_scale(width, height):
    scale = min(Fraction(width, 800), Fraction(height, 600))
    return max(Fraction(1, 2), min(Fraction(4), scale))


def device(scale, logical):
    return (logical * scale.numerator) // scale.denominator


def taps(source, target):
    """The area weights of one axis, as the program's area filter has them."""
    out = []
    for d in range(target):
        begin, end = d * source, (d + 1) * source
        row, s = [], begin // target
        while s < source and s * target < end:
            left, right = max(begin, s * target), min(end, (s + 1) * target)
            if right > left:
                row.append((s, right - left))
            s += 1
        out.append(row)
    return out


def area_filter(pixels, width, height, new_width, new_height):
    """pixels: rows of 0xRRGGBB values; the channels are kept in 24-bit
    fields of one integer, which the weighted sums cannot overflow."""
    def spread(p):
        return ((p >> 16) << 48) | (((p >> 8) & 255) << 24) | (p & 255)

    columns, rows = taps(width, new_width), taps(height, new_height)
    wide = [[sum(w * spread(row[s]) for s, w in columns[x]) for x in range(new_width)]
            for row in pixels]
    total = width * height
    mask = (1 << 24) - 1
    out = []
    for y in range(new_height):
        line = []
        for x in range(new_width):
            v = sum(w * wide[s][x] for s, w in rows[y])
            r, g, b = v >> 48, (v >> 24) & mask, v & mask
            line.append((((r + total // 2) // total) << 16) | (((g + total // 2) // total) << 8)
                        | ((b + total // 2) // total))
        out.append(line)
    return out


def parse_scale(text):
    return Fraction(text)


def check(dump, reference, scale, canvas):
    width, height, pixel = read_dump(dump)
    match = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", canvas)
    if not match:
        fail("no canvas geometry in \"%s\"" % canvas)
    cw, ch, left, top = (int(v) for v in match.groups())
    want = (device(scale, 800), device(scale, 600),
            max(0, (width - device(scale, 800)) // 2), max(0, (height - device(scale, 600)) // 2))
    if (cw, ch, left, top) != want:
        fail("the table is %dx%d+%d+%d, not %dx%d+%d+%d at scale %s in %d x %d"
             % ((cw, ch, left, top) + want + (scale, width, height)))
    if left + cw > width or top + ch > height:
        fail("the table (%s) reaches past the window (%d x %d)" % (canvas, width, height))
    points = [(0, 0), (width - 1, height - 1), (left + 2, top + 2), (left + cw - 3, top + ch - 3)]
    if left > 0:
        points += [(left - 1, height // 2), (left + cw, height // 2)]
    if top > 0:
        points += [(width // 2, top - 1), (width // 2, top + ch)]
    for x, y in points:
        if pixel(x, y) != GREEN:
            fail("(%d, %d) is %06X, not the table's green" % (x, y, pixel(x, y)))
    ref = read_dump(reference)[2] if reference != "-" else None
    shown = []
    for place in range(10):
        lx, ly = 20 + 65 * place, 469
        x0, y0 = left + device(scale, lx), top + device(scale, ly)
        if pixel(left + device(scale, lx + 31), top + device(scale, ly + 50)) == GREEN:
            continue
        shown.append(place)
        if not ref:
            continue
        card = [[ref(lx + x, ly + y) for x in range(CARD_WIDTH)] for y in range(CARD_HEIGHT)]
        dw = device(scale, lx + CARD_WIDTH) - device(scale, lx)
        dh = device(scale, ly + CARD_HEIGHT) - device(scale, ly)
        expected = area_filter(card, CARD_WIDTH, CARD_HEIGHT, dw, dh)
        for y in range(dh):
            for x in range(dw):
                if pixel(x0 + x, y0 + y) != expected[y][x]:
                    fail("card %d at scale %s: (%d, %d) is %06X, not the filtered %06X"
                         % (place + 1, scale, x0 + x, y0 + y, pixel(x0 + x, y0 + y),
                            expected[y][x]))
    print(" ".join(str(place) for place in shown))


def main(argv):
    if argv[1] == "scale":
        s = fitting_scale(int(argv[2]), int(argv[3]))
        print("%d/%d" % (s.numerator, s.denominator))
    elif argv[1] == "point":
        s = parse_scale(argv[2])
        print(device(s, int(argv[3])), device(s, int(argv[4])))
    elif argv[1] == "check":
        check(argv[2], argv[3], parse_scale(argv[4]), argv[5])
    else:
        fail("unknown command " + argv[1])


if __name__ == "__main__":
    main(sys.argv)
