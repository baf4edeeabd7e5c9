"""The 41 card pictures, 63 x 101 pixels in the standard 16-colour palette:
index 0 the back, 1 to 40 the faces (coins, cups, swords, sticks; within a
suit ace, 2 to 7, knave, knight, king)."""

import emblems
import figures
from emblems import BLACK, GREEN, GREY, WHITE
from raster import Canvas

WIDTH, HEIGHT = 63, 101

STANDARD_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255)]

# The rounded top-left corner; the other three are its mirror images.
# g = table green outside the card, b = the black outline, w = inside.
CORNER = ["gggb", "gbbw", "gbww", "bwww"]

# Pip centres of coins and cups for ranks 1 to 7, in the arrangement of an
# Italian deck, with the pip size for that rank.
LEFT, MID, RIGHT = 18.5, 31.5, 44.5
TOP, CENTRE, BOTTOM = 23.5, 50.5, 77.5
PIPS = {
    1: ([(MID, CENTRE)], 1.0),
    2: ([(MID, 29.5), (MID, 71.5)], 0.62),
    3: ([(LEFT - 1, 24.5), (MID, CENTRE), (RIGHT + 1, 76.5)], 0.55),
    4: ([(LEFT, 30.5), (RIGHT, 30.5), (LEFT, 70.5), (RIGHT, 70.5)], 0.5),
    5: ([(LEFT, TOP), (RIGHT, TOP), (MID, CENTRE), (LEFT, BOTTOM), (RIGHT, BOTTOM)], 0.46),
    6: ([(LEFT, TOP), (RIGHT, TOP), (LEFT, CENTRE), (RIGHT, CENTRE), (LEFT, BOTTOM), (RIGHT, BOTTOM)], 0.46),
    7: ([(LEFT - 1, 18.5), (RIGHT + 1, 18.5), (MID, 39.5), (LEFT - 1, 61.5), (RIGHT + 1, 61.5),
         (LEFT - 1, 82.5), (RIGHT + 1, 82.5)], 0.4),
}

def crossedLayout(rank):
    """Swords and sticks lie crossed in pairs, with one upright for odd ranks.
    Each entry: centre x, centre y, length, angle."""
    if rank == 1:
        return [(MID, CENTRE, 80, 0)]
    upright = [(MID, CENTRE, 78, 0)] if rank % 2 else []
    pairs = rank // 2
    if pairs == 1:
        rows, length, angle = [CENTRE], 82, 27
    elif pairs == 2:
        rows, length, angle = [31.5, 69.5], 46, 42
    else:
        rows, length, angle = [23.5, CENTRE, 77.5], 38, 54
    crossed = []
    for y in rows:
        crossed += [(MID, y, length, angle), (MID, y, length, -angle)]
    return crossed + upright


def suitOf(card):
    return (card - 1) // 10


def rankOf(card):
    return card % 10 or 10


def drawPips(c, suit, rank):
    if suit in (0, 1):
        centres, size = PIPS[rank]
        for x, y in centres:
            if suit == 0:
                emblems.coin(c, x, y, 23 * size, ornate=rank == 1)
            else:
                emblems.cup(c, x, y, 46 * size if rank > 1 else 56, ornate=rank == 1)
        return
    for x, y, length, angle in crossedLayout(rank):
        heavy = rank == 1
        if suit == 2:
            emblems.sword(c, x, y + (3 if heavy else 0), length, angle, blade=7.0 if heavy else 3.4, ornate=heavy)
        else:
            emblems.stick(c, x, y, length * (0.9 if heavy else 1.0), angle, thick=12.0 if heavy else 4.4,
                          ornate=heavy)


def drawFace(card):
    c = Canvas(WIDTH, HEIGHT, WHITE)
    suit, rank = suitOf(card), rankOf(card)
    if rank <= 7:
        drawPips(c, suit, rank)
    else:
        figures.draw(c, suit, rank)
    rows = c.pixels({BLACK: 2.0})
    frame(rows)
    rankIndex(rows, rank)
    return rows


def drawBack():
    rows = [bytearray([WHITE]) * WIDTH for _ in range(HEIGHT)]
    for y in range(5, HEIGHT - 5):
        for x in range(5, WIDTH - 5):
            if (x + y) % 6 == 2 or (x - y) % 6 == 2:
                rows[y][x] = GREY
    for y in range(4, HEIGHT - 4):
        rows[y][4] = rows[y][WIDTH - 5] = GREY
    rows[4][4:WIDTH - 4] = rows[HEIGHT - 5][4:WIDTH - 4] = bytes([GREY]) * (WIDTH - 8)
    frame(rows)
    return rows


def frame(rows):
    """Black outline with rounded corners and table green outside them."""
    for x in range(WIDTH):
        rows[0][x] = rows[HEIGHT - 1][x] = BLACK
    for y in range(HEIGHT):
        rows[y][0] = rows[y][WIDTH - 1] = BLACK
    code = {"g": GREEN, "b": BLACK}
    for dy, line in enumerate(CORNER):
        for dx, mark in enumerate(line):
            if mark in code:
                for x, y in ((dx, dy), (WIDTH - 1 - dx, dy), (dx, HEIGHT - 1 - dy), (WIDTH - 1 - dx, HEIGHT - 1 - dy)):
                    rows[y][x] = code[mark]


# 3 x 5 digits for the rank index in the corners.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"], "3": ["##.", "..#", ".#.", "..#", "##."],
    "4": ["#.#", "#.#", "###", "..#", "..#"], "5": ["###", "#..", "##.", "..#", "##."],
    "6": [".##", "#..", "###", "#.#", "###"], "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"], "9": ["###", "#.#", "###", "..#", "##."],
}


def rankIndex(rows, rank):
    text = str(rank)
    width = 4 * len(text) - 1
    for left, top, flip in ((3, 3, False), (WIDTH - 3 - width, HEIGHT - 8, True)):
        for i, ch in enumerate(text):
            glyph = DIGITS[ch]
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy][gx] == "#":
                        x, y = left + 4 * i + gx, top + gy
                        if flip:
                            x, y = left + width - 1 - (4 * i + gx), top + 4 - gy
                        rows[y][x] = BLACK


def allCards():
    return [drawBack()] + [drawFace(card) for card in range(1, 41)]
