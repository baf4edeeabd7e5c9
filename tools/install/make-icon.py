#!/usr/bin/env python3
"""Makes the desktop icon velmarino.png (64 x 64, RGBA) from our card artwork:
the card back with the ace of coins laid over it, the table green around the
rounded corners made transparent. Run it again after the cards change:
    tools/install/make-icon.py
"""

import os
import struct
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tools", "artwork"))
from imagefiles import readBmp4  # noqa: E402

SIZE = 64
CARD_W, CARD_H = 38, 61  # the 63 x 101 cards, scaled by about 0.6


def loadCard(name):
    rows, palette = readBmp4(os.path.join(root, "assets", "cards", name))
    # The corner pixel shows the table green outside the rounded corner.
    outside = rows[0][0]
    return rows, palette, outside


def place(canvas, card, left, top):
    rows, palette, outside = card
    height, width = len(rows), len(rows[0])
    for y in range(CARD_H):
        for x in range(CARD_W):
            index = rows[y * height // CARD_H][x * width // CARD_W]
            if index != outside:
                canvas[top + y][left + x] = palette[index] + (255,)


def writePngRgba(path, rows):
    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    canvas = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    place(canvas, loadCard("card00.bmp"), 4, 0)
    place(canvas, loadCard("card01.bmp"), 22, 3)
    writePngRgba(os.path.join(here, "velmarino.png"), canvas)


if __name__ == "__main__":
    main()
