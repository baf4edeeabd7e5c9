"""Our own stroke letters: each glyph is a set of polylines drawn with a round
pen. Units: the baseline is y = 0, y grows downwards, a capital or the stem of
a lower-case letter reaches up to y = -1 (x-height) or -1.45 (ascender, capital
in the title). Each glyph has its advance width (pen width not included)."""

from raster import circlePoints


def arc(cx, cy, rx, ry, start, end, n=18):
    return circlePoints(cx, cy, rx, ry, n, start, end)


def _arch(x0, width):
    """The arch of n and m: from the stem on the left over to the right leg."""
    r = width / 2
    return [arc(x0 + r, -0.55, r, 0.45, 180, 360) + [(x0 + width, 0)]]


TITLE = {
    "V": (1.15, [[(0, -1.45), (0.575, 0), (1.15, -1.45)]]),
    "e": (0.9, [[(0.05, -0.5), (0.9, -0.5)] + arc(0.45, -0.5, 0.45, 0.5, 0, -310)]),
    "l": (0.0, [[(0, -1.5), (0, 0)]]),
    "m": (1.5, [[(0, -1), (0, 0)]] + _arch(0, 0.75) + _arch(0.75, 0.75)),
    "a": (0.9, [[(0.9, -1), (0.9, 0)], arc(0.45, -0.5, 0.45, 0.5, 0, 360, 28)]),
    "r": (0.6, [[(0, -1), (0, 0)], arc(0.45, -0.55, 0.45, 0.45, 180, 290)]),
    "i": (0.0, [[(0, -1), (0, 0)], [(0, -1.42), (0, -1.4)]]),
    "n": (0.84, [[(0, -1), (0, 0)]] + _arch(0, 0.84)),
    "o": (0.95, [arc(0.475, -0.5, 0.475, 0.5, 0, 360, 28)]),
}

CAPITALS = {
    "A": (0.8, [[(0, 0), (0.4, -1), (0.8, 0)], [(0.16, -0.38), (0.64, -0.38)]]),
    "B": (0.7, [[(0, 0), (0, -1), (0.4, -1)] + arc(0.4, -0.75, 0.25, 0.25, -90, 90) + [(0, -0.5), (0.42, -0.5)]
                + arc(0.42, -0.25, 0.28, 0.25, -90, 90) + [(0, 0)]]),
    "C": (0.85, [arc(0.5, -0.5, 0.5, 0.5, -45, -315)]),
    "D": (0.8, [[(0, 0), (0, -1), (0.3, -1)] + arc(0.3, -0.5, 0.5, 0.5, -90, 90) + [(0, 0)]]),
    "E": (0.65, [[(0.65, -1), (0, -1), (0, 0), (0.65, 0)], [(0, -0.5), (0.5, -0.5)]]),
    "F": (0.65, [[(0.65, -1), (0, -1), (0, 0)], [(0, -0.5), (0.5, -0.5)]]),
    "G": (0.9, [arc(0.5, -0.5, 0.5, 0.5, -45, -360) + [(1.0, -0.45), (0.55, -0.45)]]),
    "H": (0.75, [[(0, -1), (0, 0)], [(0.75, -1), (0.75, 0)], [(0, -0.5), (0.75, -0.5)]]),
    "I": (0.0, [[(0, -1), (0, 0)]]),
    "L": (0.6, [[(0, -1), (0, 0), (0.6, 0)]]),
    "M": (0.95, [[(0, 0), (0, -1), (0.475, -0.35), (0.95, -1), (0.95, 0)]]),
    "N": (0.8, [[(0, 0), (0, -1), (0.8, 0), (0.8, -1)]]),
    "O": (1.0, [arc(0.5, -0.5, 0.5, 0.5, 0, 360, 28)]),
    "P": (0.7, [[(0, 0), (0, -1), (0.4, -1)] + arc(0.4, -0.73, 0.28, 0.27, -90, 90) + [(0, -0.46)]]),
    "R": (0.72, [[(0, 0), (0, -1), (0.4, -1)] + arc(0.4, -0.73, 0.28, 0.27, -90, 90) + [(0, -0.46)],
                 [(0.35, -0.46), (0.72, 0)]]),
    "S": (0.7, [arc(0.35, -0.75, 0.33, 0.25, -20, -270) + arc(0.35, -0.25, 0.35, 0.25, -90, 160)]),
    "T": (0.8, [[(0, -1), (0.8, -1)], [(0.4, -1), (0.4, 0)]]),
    "U": (0.75, [[(0, -1), (0, -0.35)] + arc(0.375, -0.35, 0.375, 0.35, 180, 0) + [(0.75, -1)]]),
    "V": (0.8, [[(0, -1), (0.4, 0), (0.8, -1)]]),
    " ": (0.45, []),
}


def textWidth(text, font, gap):
    return sum(font[ch][0] for ch in text) + gap * (len(text) - 1)


def drawText(c, text, font, x, baseline, size, pen, colour, gap, width=None):
    """Draws text with its left edge at x; size is the pixel height of 1 unit
    and width, when given, the pixel width of 1 unit (narrower letters)."""
    width = width or size
    for ch in text:
        advance, strokes = font[ch]
        for stroke in strokes:
            points = [(x + px * width, baseline + py * size) for px, py in stroke]
            c.stroke(points, pen, colour)
        x += (advance + gap) * width
