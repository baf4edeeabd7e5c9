"""A small palette rasteriser: shapes are filled at a finer sub-pixel grid
holding palette indices, then every pixel takes the index that covers most of
it. No blending ever happens, so the output uses only the palette's colours."""

import math


class Canvas:
    def __init__(self, width, height, background, supersample=4):
        self.width, self.height, self.ss = width, height, supersample
        self.fineWidth, self.fineHeight = width * supersample, height * supersample
        self.fine = bytearray([background]) * (self.fineWidth * self.fineHeight)
        self.matrix = (1.0, 0.0, 0.0, 0.0, 1.0, 0.0)
        self.saved = []
        # Thinnest stroke in output pixels, so that outlines survive when the
        # same drawing is rendered at a smaller scale.
        self.thinnestLine = 0.0

    # Transform stack: x' = a x + b y + c, y' = d x + e y + f.
    def push(self):
        self.saved.append(self.matrix)

    def pop(self):
        self.matrix = self.saved.pop()

    def _compose(self, a2, b2, c2, d2, e2, f2):
        a, b, c, d, e, f = self.matrix
        self.matrix = (a * a2 + b * d2, a * b2 + b * e2, a * c2 + b * f2 + c,
                       d * a2 + e * d2, d * b2 + e * e2, d * c2 + e * f2 + f)

    def translate(self, x, y):
        self._compose(1, 0, x, 0, 1, y)

    def scale(self, sx, sy=None):
        self._compose(sx, 0, 0, 0, sx if sy is None else sy, 0)

    def rotate(self, degrees):
        r = math.radians(degrees)
        co, si = math.cos(r), math.sin(r)
        self._compose(co, -si, 0, si, co, 0)

    def _device(self, points):
        a, b, c, d, e, f = self.matrix
        s = self.ss
        return [((a * x + b * y + c) * s, (d * x + e * y + f) * s) for x, y in points]

    def _lineScale(self):
        a, b, _, d, e, _ = self.matrix
        return math.sqrt(abs(a * e - b * d)) * self.ss

    def _fillDevice(self, points, colour):
        if len(points) < 3:
            return
        ys = [p[1] for p in points]
        top = max(0, int(math.floor(min(ys))))
        bottom = min(self.fineHeight - 1, int(math.ceil(max(ys))))
        n = len(points)
        edges = [(points[i], points[(i + 1) % n]) for i in range(n)]
        run = bytes([colour])
        for row in range(top, bottom + 1):
            yc = row + 0.5
            xs = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            base = row * self.fineWidth
            for i in range(0, len(xs) - 1, 2):
                left = max(0, int(math.ceil(xs[i] - 0.5)))
                right = min(self.fineWidth, int(math.ceil(xs[i + 1] - 0.5)))
                if right > left:
                    self.fine[base + left:base + right] = run * (right - left)

    def fill(self, points, colour):
        self._fillDevice(self._device(points), colour)

    def stroke(self, points, width, colour, closed=False):
        """A polyline of the given width with round joins and caps."""
        device = self._device(points)
        half = max(width * self._lineScale(), self.thinnestLine * self.ss) / 2
        if closed:
            device = device + device[:1]
        for (x0, y0), (x1, y1) in zip(device, device[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            if length > 0:
                nx, ny = -(y1 - y0) / length * half, (x1 - x0) / length * half
                self._fillDevice([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                                  (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)
        for x, y in device:
            self._fillDevice(circlePoints(x, y, half, half, 12), colour)

    def shape(self, points, fill, outline=0, width=1.0):
        if fill is not None:
            self.fill(points, fill)
        if outline is not None and width > 0:
            self.stroke(points, width, outline, closed=True)

    def ellipse(self, cx, cy, rx, ry, fill, outline=0, width=1.0):
        self.shape(circlePoints(cx, cy, rx, ry, 48), fill, outline, width)

    def pixels(self, weights=None):
        """The picture as rows of palette indices, one vote per sub-pixel."""
        weights = weights or {}
        s = self.ss
        rows = []
        for y in range(self.height):
            row = bytearray(self.width)
            for x in range(self.width):
                block = b"".join(
                    self.fine[(y * s + k) * self.fineWidth + x * s:(y * s + k) * self.fineWidth + x * s + s]
                    for k in range(s))
                row[x] = max(sorted(set(block)),
                             key=lambda c: block.count(c) * weights.get(c, 1.0))
            rows.append(row)
        return rows


def circlePoints(cx, cy, rx, ry, n=48, start=0.0, end=360.0):
    closedCircle = abs(end - start) >= 360
    count = n if closedCircle else n + 1
    step = (end - start) / n
    return [(cx + rx * math.cos(math.radians(start + i * step)),
             cy + ry * math.sin(math.radians(start + i * step))) for i in range(count)]


def mirrored(points, axis):
    """Points mirrored about the vertical line x = axis, in reverse order."""
    return [(2 * axis - x, y) for x, y in reversed(points)]
