"""Court cards: the knave standing, the knight on horseback, the king crowned,
each holding or showing its suit's emblem. Each suit dresses its figures in its
own pair of colours."""

import emblems
from emblems import BLACK, BLUE, CYAN, GREEN, GREY, NAVY, OLIVE, RED, SILVER, WHITE, YELLOW
from raster import circlePoints

# Main colour (tunic, robe) and second colour (hose, sleeves, trim) per suit.
DRESS = {0: (RED, BLUE), 1: (BLUE, YELLOW), 2: (NAVY, CYAN), 3: (GREEN, RED)}


def limb(c, points, width, colour):
    """An arm or a leg: a rounded stroke with a black outline."""
    c.stroke(points, width + 2, BLACK)
    c.stroke(points, width, colour)


def hand(c, x, y, r=2.2):
    c.ellipse(x, y, r, r, WHITE, BLACK, 1.0)


def face(c, x, y, rx=5.0, ry=6.0):
    c.ellipse(x, y, rx, ry, WHITE, BLACK, 1.0)
    c.fill([(x - 2.6, y - 0.9), (x - 1.2, y - 0.9), (x - 1.2, y + 0.4), (x - 2.6, y + 0.4)], BLACK)
    c.fill([(x + 1.2, y - 0.9), (x + 2.6, y - 0.9), (x + 2.6, y + 0.4), (x + 1.2, y + 0.4)], BLACK)
    c.stroke([(x, y + 0.8), (x + 0.4, y + 1.9)], 0.6, BLACK)
    c.stroke([(x - 1.3, y + 3.2), (x + 1.3, y + 3.2)], 0.9, RED)


def held(c, suit, x, y, size=1.0):
    """The suit emblem held in a hand at (x, y)."""
    if suit == 0:
        emblems.coin(c, x, y - 7 * size, 8.8 * size)
    elif suit == 1:
        emblems.cup(c, x, y - 8.5 * size, 20 * size)
    elif suit == 2:
        emblems.sword(c, x, y - 15 * size, 42 * size, 0, blade=3.4)
    else:
        emblems.stick(c, x, y - 13 * size, 40 * size, 0, thick=4.6)


# ---------------------------------------------------------------- knave

def knave(c, suit):
    main, second = DRESS[suit]
    cx = 31.5
    c.ellipse(cx, 91.5, 14, 2.6, SILVER, None, 0)
    # Legs and shoes.
    limb(c, [(27.5, 66), (26.5, 88)], 4.6, second)
    limb(c, [(35.5, 66), (36.5, 88)], 4.6, second)
    c.ellipse(25.5, 90.5, 4.0, 2.2, BLACK, BLACK, 0.5)
    c.ellipse(37.5, 90.5, 4.0, 2.2, BLACK, BLACK, 0.5)
    # Hanging arm on the left.
    limb(c, [(22, 33), (18.5, 46), (19.5, 57)], 4.4, second)
    hand(c, 19.8, 59.5)
    # Tunic with a skirt and a belt.
    body = [(cx - 9.5, 31), (cx - 7, 55), (cx - 11, 67), (cx + 11, 67), (cx + 7, 55), (cx + 9.5, 31),
            (cx + 4, 29), (cx - 4, 29)]
    c.shape(body, main, BLACK, 1.0)
    c.shape([(cx - 2, 30), (cx + 2, 30), (cx + 2, 66.5), (cx - 2, 66.5)], second, BLACK, 0.8)
    c.shape([(cx - 7.5, 54), (cx + 7.5, 54), (cx + 7.7, 57.5), (cx - 7.7, 57.5)], YELLOW, BLACK, 0.8)
    c.ellipse(cx, 55.7, 1.6, 1.6, OLIVE, BLACK, 0.6)
    # Collar, neck and head with a plumed cap.
    c.shape([(cx - 5, 29), (cx + 5, 29), (cx, 34)], WHITE, BLACK, 0.9)
    c.shape([(cx - 8, 20), (cx - 7.5, 27.5), (cx + 7.5, 27.5), (cx + 8, 20), (cx, 15)], YELLOW, BLACK, 1.0)
    face(c, cx, 22.5, 5.0, 5.8)
    c.stroke([(cx + 5, 13), (cx + 11, 6.5), (cx + 14, 7)], 2.2, BLACK)
    c.stroke([(cx + 5, 13), (cx + 11, 6.5), (cx + 14, 7)], 1.0, WHITE)
    c.shape([(cx - 9.5, 16.5)] + circlePoints(cx, 16, 8.5, 5.5, 16, 180, 360)[1:] + [(cx + 9.5, 16.5)],
            main, BLACK, 1.0)
    c.stroke([(cx - 9, 17), (cx + 9, 17)], 1.4, second)
    # The arm on the right holds the emblem up.
    if suit in (2, 3):
        limb(c, [(41, 33), (45.5, 44), (46, 52)], 4.4, second)
        held(c, suit, 46.5, 52, 1.0)
        hand(c, 46.5, 52.5)
    else:
        limb(c, [(41, 33), (47, 40), (47.5, 46)], 4.4, second)
        held(c, suit, 48, 46, 1.0)
        hand(c, 48, 45.8)


# ---------------------------------------------------------------- king

def crown(c, cx, base, halfWidth=7.5, height=8.0):
    points = [(cx - halfWidth, base)]
    for i in range(5):
        x = cx - halfWidth + i * halfWidth / 2
        points.append((x, base - height))
        if i < 4:
            points.append((x + halfWidth / 4, base - height * 0.45))
    points.append((cx + halfWidth, base))
    c.shape(points, YELLOW, BLACK, 1.0)
    for i in range(5):
        c.ellipse(cx - halfWidth + i * halfWidth / 2, base - height, 1.1, 1.1, RED, BLACK, 0.5)
    c.stroke([(cx - halfWidth + 0.8, base - 1.4), (cx + halfWidth - 0.8, base - 1.4)], 1.2, RED)


def king(c, suit):
    main, second = DRESS[suit]
    cx = 31.5
    c.ellipse(cx, 91.5, 19, 2.6, SILVER, None, 0)
    # Long robe down to the feet, a trim down the front.
    c.ellipse(26, 91, 3.8, 2.0, BLACK, BLACK, 0.5)
    c.ellipse(37, 91, 3.8, 2.0, BLACK, BLACK, 0.5)
    robe = [(cx - 10, 32), (cx - 16, 90), (cx + 16, 90), (cx + 10, 32), (cx + 4, 30), (cx - 4, 30)]
    c.shape(robe, main, BLACK, 1.0)
    c.shape([(cx - 2.5, 33), (cx + 2.5, 33), (cx + 4, 89.5), (cx - 4, 89.5)], second, BLACK, 0.8)
    c.shape([(cx - 16, 86), (cx + 16, 86), (cx + 16.2, 90), (cx - 16.2, 90)], WHITE, BLACK, 0.8)
    for x in range(-13, 15, 4):
        c.fill([(cx + x - 0.5, 87.2), (cx + x + 0.5, 87.2), (cx + x + 0.5, 88.7), (cx + x - 0.5, 88.7)], BLACK)
    # Ermine cape over the shoulders.
    cape = [(cx - 12, 35), (cx - 9, 30.5), (cx + 9, 30.5), (cx + 12, 35), (cx + 8, 39), (cx - 8, 39)]
    c.shape(cape, WHITE, BLACK, 1.0)
    for x, y in ((-8, 34), (-4, 36.5), (0, 34), (4, 36.5), (8, 34)):
        c.fill([(cx + x - 0.5, y - 0.8), (cx + x + 0.5, y - 0.8), (cx + x + 0.5, y + 0.8), (cx + x - 0.5, y + 0.8)],
               BLACK)
    # Left arm rests on the belt.
    limb(c, [(21.5, 37), (19, 48), (25, 55)], 4.4, main)
    hand(c, 26.5, 55.5)
    # Head: grey hair, face, long beard, crown.
    c.shape([(cx - 7, 16), (cx - 7.5, 25), (cx + 7.5, 25), (cx + 7, 16)], GREY, BLACK, 1.0)
    face(c, cx, 20.5, 5.0, 5.8)
    beard = [(cx - 5, 21.5), (cx - 5.5, 26), (cx - 2.5, 31.5), (cx, 33), (cx + 2.5, 31.5), (cx + 5.5, 26),
             (cx + 5, 21.5), (cx + 3, 24.6), (cx - 3, 24.6)]
    c.shape(beard, GREY, BLACK, 1.0)
    c.stroke([(cx - 2.6, 24.3), (cx, 23.5), (cx + 2.6, 24.3)], 1.1, BLACK)
    crown(c, cx, 16.0)
    # Right arm holds the emblem out.
    if suit in (2, 3):
        limb(c, [(41.5, 37), (46, 46), (46.5, 54)], 4.4, main)
        held(c, suit, 47, 54.5, 1.0)
        hand(c, 47, 54.5)
    else:
        limb(c, [(41.5, 37), (46.5, 44), (47, 50)], 4.4, main)
        held(c, suit, 47.5, 50, 1.0)
        hand(c, 47.5, 50)


# ---------------------------------------------------------------- knight

def horse(c, colour, cloth, trim):
    c.ellipse(31, 91, 24, 2.4, SILVER, None, 0)
    # Far legs first, then tail, body, near legs, neck and head.
    limb(c, [(19, 70), (16, 80), (13.5, 88)], 3.0, GREY)
    limb(c, [(44, 70), (47.5, 80), (49, 88)], 3.0, GREY)
    c.stroke([(51, 61), (56, 68), (56.5, 79)], 3.6, BLACK)
    limb(c, [(22.5, 70), (23, 80), (22.5, 89)], 3.0, colour)
    limb(c, [(40, 71), (41.5, 80), (42, 89)], 3.0, colour)
    for x, y in ((13, 90), (22.5, 91), (42, 91), (49.5, 90)):
        c.ellipse(x, y, 2.4, 1.5, BLACK, BLACK, 0.4)
    c.shape(circlePoints(34, 64, 18.5, 9.5, 40), colour, BLACK, 1.0)
    neck = [(18, 69), (14.5, 60), (11.5, 50), (13, 41), (17.5, 38.5), (23, 46), (28, 55.5)]
    c.shape(neck, colour, BLACK, 1.0)
    head = [(17.5, 38.5), (12, 37.5), (6.5, 46), (3.5, 51.5), (4.5, 55.5), (9, 55.5), (12.5, 50),
            (15.5, 45)]
    c.shape(head, colour, BLACK, 1.0)
    c.shape([(13.5, 38.5), (14.5, 33), (17.5, 38)], colour, BLACK, 0.9)
    c.stroke([(16.5, 38.5), (22, 45.5), (27, 54)], 2.6, BLACK)
    c.ellipse(11, 42.5, 0.9, 0.9, BLACK, None, 0)
    c.ellipse(5.3, 52.2, 0.6, 0.6, BLACK, None, 0)
    c.stroke([(6, 54.5), (13, 45.5)], 0.8, BLACK)
    # Saddle cloth with a fringe.
    c.shape([(28, 55.5), (42, 55.5), (43, 71), (27, 71)], cloth, BLACK, 1.0)
    c.stroke([(27.3, 69), (42.7, 69)], 1.4, trim)


def knight(c, suit):
    main, second = DRESS[suit]
    horse(c, SILVER if suit % 2 == 0 else WHITE, second, main)
    # Rider: leg down the horse's side, body, head with a hat.
    limb(c, [(35, 55), (33, 64), (34.5, 72)], 4.2, second)
    c.ellipse(35.5, 74, 3.4, 2.0, BLACK, BLACK, 0.5)
    c.shape([(28.5, 36), (27, 57), (39.5, 57), (38.5, 36), (33.5, 34.5)], main, BLACK, 1.0)
    c.shape([(27.2, 52), (39.4, 52), (39.5, 54.5), (27.1, 54.5)], YELLOW, BLACK, 0.8)
    limb(c, [(29, 38), (25, 46), (21.5, 51)], 3.8, second)
    hand(c, 20.5, 52)
    c.stroke([(20.5, 52), (8.5, 53)], 0.8, BLACK)
    face(c, 33.5, 28.5, 4.6, 5.4)
    c.shape([(27, 24.5), (40, 24.5), (37.5, 19), (34, 15.5), (29.5, 19)], main, BLACK, 1.0)
    c.stroke([(26, 24.5), (41, 24.5)], 1.8, second)
    c.stroke([(36.5, 17), (42, 12), (45, 13)], 2.2, BLACK)
    c.stroke([(36.5, 17), (42, 12), (45, 13)], 1.0, WHITE)
    if suit in (2, 3):
        limb(c, [(38.5, 38), (45, 42), (48, 46)], 3.8, second)
        held(c, suit, 49, 47, 0.95)
        hand(c, 49, 47)
    else:
        limb(c, [(38.5, 38), (45, 38), (48.5, 33.5)], 3.8, second)
        held(c, suit, 49.5, 33, 0.95)
        hand(c, 49.5, 33)


def draw(c, suit, rank):
    {8: knave, 9: knight, 10: king}[rank](c, suit)
