"""Writers for 16-colour BMP files and RGB PNG files (standard library only)."""

import struct
import zlib


def writeBmp4(path, rows, palette):
    """rows: top-down lists of palette indices; palette: 16 (r, g, b)."""
    height, width = len(rows), len(rows[0])
    rowBytes = (width + 1) // 2
    stride = (rowBytes + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rows):
        packed = bytearray(stride)
        for x, index in enumerate(row):
            packed[x // 2] |= index << 4 if x % 2 == 0 else index
        data += packed
    offset = 14 + 40 + 64
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    with open(path, "wb") as out:
        out.write(header + info + colours + bytes(data))


def readBmp4(path):
    """Rows of indices (top-down) and the palette of a file writeBmp4 made."""
    with open(path, "rb") as source:
        data = source.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(16)]
    rowBytes = (width + 1) // 2
    stride = (rowBytes + 3) // 4 * 4
    rows = []
    for r in range(height):
        start = offset + r * stride
        packed = data[start:start + rowBytes]
        rows.append([(packed[x // 2] >> 4) if x % 2 == 0 else (packed[x // 2] & 15) for x in range(width)])
    rows.reverse()
    return rows, palette


def writePng(path, width, height, rgbRows):
    """rgbRows: top-down bytes objects of width * 3 bytes each."""
    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rgbRows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)
