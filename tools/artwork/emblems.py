"""The four suit emblems, drawn in card pixels around a centre point.

Coins are golden discs, cups red goblets with golden mounts, swords silver
blades with golden hilts and blue grips, sticks olive wooden batons with a
yellow grain and green sprouts: four colour schemes that stay apart at a glance.
"""

import math

from raster import circlePoints

BLACK, GREEN, OLIVE, NAVY, SILVER, GREY, RED, YELLOW, BLUE, CYAN, WHITE = 0, 2, 3, 4, 7, 8, 9, 11, 12, 14, 15


def coin(c, x, y, r, ornate=False):
    c.ellipse(x, y, r, r, YELLOW, BLACK, 1.0)
    c.stroke(circlePoints(x, y, r * 0.72, r * 0.72, 40), max(1.0, r * 0.11), OLIVE, closed=True)
    if ornate:
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            px, py = x + math.cos(a) * r * 0.86, y + math.sin(a) * r * 0.86
            c.ellipse(px, py, r * 0.07, r * 0.07, RED, None, 0)
        for i in range(8):
            a = math.radians(i * 45)
            petal = [(x, y), (x + math.cos(a - 0.3) * r * 0.45, y + math.sin(a - 0.3) * r * 0.45),
                     (x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6),
                     (x + math.cos(a + 0.3) * r * 0.45, y + math.sin(a + 0.3) * r * 0.45)]
            c.shape(petal, RED if i % 2 == 0 else OLIVE, BLACK, 0.8)
        c.ellipse(x, y, r * 0.16, r * 0.16, YELLOW, BLACK, 0.8)
    else:
        c.ellipse(x, y, r * 0.34, r * 0.34, RED, BLACK, 1.0)


def cup(c, x, y, h, ornate=False):
    """A goblet h pixels tall centred on (x, y)."""
    w = h * 0.36
    top = y - h / 2
    rimY = top + h * 0.1
    bowl = [(x - w, rimY)] + [(x - w * math.cos(math.radians(t)), rimY + h * 0.42 * math.sin(math.radians(t)))
                              for t in range(0, 181, 10)] + [(x + w, rimY)]
    stemTop, footTop, bottom = rimY + h * 0.4, y + h * 0.32, y + h / 2
    stem = [(x - h * 0.05, stemTop), (x + h * 0.05, stemTop), (x + h * 0.05, footTop), (x - h * 0.05, footTop)]
    foot = [(x - h * 0.07, footTop), (x + h * 0.07, footTop), (x + w * 0.95, bottom), (x - w * 0.95, bottom)]
    c.shape(foot, YELLOW, BLACK, 1.0)
    c.shape(stem, YELLOW, BLACK, 1.0)
    c.ellipse(x, (stemTop + footTop) / 2, h * 0.1, h * 0.06, YELLOW, BLACK, 0.9)
    c.shape(bowl, RED, BLACK, 1.0)
    c.stroke([(x - w * 0.93, rimY + h * 0.12), (x + w * 0.93, rimY + h * 0.12)], max(1.0, h * 0.06), YELLOW)
    c.ellipse(x, rimY, w, h * 0.08, YELLOW, BLACK, 1.0)
    if ornate:
        c.stroke([(x - w * 0.6, rimY + h * 0.25), (x + w * 0.6, rimY + h * 0.25)], 1.0, YELLOW)
        for dx in (-0.45, 0, 0.45):
            c.ellipse(x + dx * w, rimY + h * 0.2, h * 0.04, h * 0.04, BLUE, BLACK, 0.6)
        c.stroke([(x - w * 0.55, rimY + h * 0.06), (x - w * 0.2, rimY + h * 0.3)], 0.8, WHITE)
    else:
        c.stroke([(x - w * 0.55, rimY + h * 0.22), (x - w * 0.35, rimY + h * 0.3)], 0.8, WHITE)


def _along(c, x, y, angle, draw):
    """Runs draw with the y axis turned to angle degrees from straight up."""
    c.push()
    c.translate(x, y)
    c.rotate(angle)
    draw()
    c.pop()


def sword(c, x, y, length, angle=0.0, blade=3.0, ornate=False):
    """A sword centred on (x, y), tip up when angle is 0."""
    def draw():
        half = length / 2
        hilt = half - length * 0.22
        bw = blade / 2
        c.shape([(0, -half), (bw, -half + blade * 1.6), (bw, hilt), (-bw, hilt), (-bw, -half + blade * 1.6)],
                SILVER, BLACK, 1.0)
        if blade >= 3:
            c.stroke([(0, -half + blade * 2.2), (0, hilt - 1)], 0.7, WHITE)
        guard = blade * (1.75 if ornate else 2.0)
        c.shape([(-guard, hilt), (guard, hilt), (guard, hilt + blade * 0.8), (-guard, hilt + blade * 0.8)],
                YELLOW, BLACK, 0.9)
        for side in (-1, 1):
            c.ellipse(side * guard, hilt + blade * 0.4, blade * 0.45, blade * 0.45, YELLOW, BLACK, 0.8)
        grip = blade * 0.42
        c.shape([(-grip, hilt + blade * 0.8), (grip, hilt + blade * 0.8), (grip, half - blade * 0.8),
                 (-grip, half - blade * 0.8)], BLUE, BLACK, 0.9)
        c.ellipse(0, half - blade * 0.5, blade * 0.6, blade * 0.6, YELLOW, BLACK, 0.8)
        if ornate:
            c.ellipse(0, hilt + blade * 0.4, blade * 0.3, blade * 0.3, RED, None, 0)
            crownBand(c, -half + length * 0.32, blade * 1.5)
    _along(c, x, y, angle, draw)


def crownBand(c, y, halfWidth):
    """A small golden crown slipped over a blade at height y."""
    points = [(-halfWidth, y + 2.5)]
    for i in range(5):
        px = -halfWidth + i * halfWidth / 2
        points.append((px, y - 3.5))
        if i < 4:
            points.append((px + halfWidth / 4, y - 1))
    points.append((halfWidth, y + 2.5))
    c.shape(points, YELLOW, BLACK, 0.9)
    c.stroke([(-halfWidth + 0.8, y + 1), (halfWidth - 0.8, y + 1)], 1.0, RED)
    for i in range(5):
        c.ellipse(-halfWidth + i * halfWidth / 2, y - 3.5, 0.9, 0.9, RED, None, 0)


def leaf(c, bx, by, tx, ty, width):
    """A pointed green leaf from its stalk at (bx, by) to its tip."""
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width, dx / length * width
    points = [(bx, by), (bx + dx * 0.3 + nx, by + dy * 0.3 + ny), (bx + dx * 0.65 + nx * 0.8, by + dy * 0.65 + ny * 0.8),
              (tx, ty), (bx + dx * 0.65 - nx * 0.8, by + dy * 0.65 - ny * 0.8), (bx + dx * 0.3 - nx, by + dy * 0.3 - ny)]
    c.shape(points, GREEN, BLACK, 0.8)
    c.stroke([(bx, by), (bx + dx * 0.8, by + dy * 0.8)], 0.6, BLACK)


def stick(c, x, y, length, angle=0.0, thick=3.6, ornate=False):
    """A knotty wooden baton centred on (x, y), thick end up when angle is 0."""
    def draw():
        half = length / 2
        top, bottom = thick / 2, thick * 0.3
        knots = (0.22, 0.48, 0.72) if length > 30 else (0.3, 0.65)
        knob = min(thick, 6.0)
        for k, t in enumerate(knots):
            side = -1 if k % 2 == 0 else 1
            yy = -half + length * t
            wd = top + (bottom - top) * t
            stub = [(side * wd * 0.5, yy - knob * 0.35), (side * (wd + knob * 0.55), yy - knob * 0.85),
                    (side * (wd + knob * 0.8), yy - knob * 0.45), (side * wd * 0.5, yy + knob * 0.25)]
            c.shape(stub, OLIVE, BLACK, 0.8)
            if ornate:
                bx, by = side * (wd + knob * 0.7), yy - knob * 0.65
                leaf(c, bx, by, bx + side * knob * 1.5, by - knob * 0.9, knob * 0.32)
        side = [(top, -half + top)]
        for i in range(1, 9):
            t = i / 8
            wobble = 0.12 * thick * math.sin(i * 2.3)
            side.append((top + (bottom - top) * t + wobble, -half + top + t * (length - top - bottom)))
        outline = circlePoints(0, -half + top, top, top, 12, 180, 360) + side[1:] + \
            circlePoints(0, half - bottom, bottom, bottom, 8, 0, 180)[1:-1] + \
            [(-px, py) for px, py in reversed(side[1:])]
        c.shape(outline, OLIVE, BLACK, 1.0)
        c.stroke([(-top * 0.45, -half + top), (-bottom * 0.3, half - bottom * 2)], max(0.8, thick * 0.14), YELLOW)
        if thick >= 6:
            c.stroke([(top * 0.35, -half + top * 1.5), (bottom * 0.35, half - bottom * 3)], 0.7, GREEN)
        if ornate:
            for t in (0.36, 0.6):
                yy = -half + length * t
                wd = top + (bottom - top) * t + 0.6
                c.shape([(-wd, yy - 1.5), (wd, yy + 0.5), (wd, yy + 2.8), (-wd, yy + 0.8)], RED, BLACK, 0.8)
    _along(c, x, y, angle, draw)
