"""The title banner (328 x 100) and the About banner (164 x 50): the name in
large red letters with a black drop shadow, a yellow subtitle, a white-gloved
hand holding a fan of cards, on the table green. Both are drawn from the same
drawing code; the small one at half the scale, not shrunk from the large."""


from letters import CAPITALS, TITLE, drawText, textWidth
from raster import Canvas, circlePoints

BANNER_PALETTE = [(0, 0, 0), (0, 123, 0), (0, 132, 132), (0, 173, 0), (0, 255, 0), (123, 123, 123),
                  (198, 198, 198), (255, 0, 0), (255, 247, 0)] + [(255, 255, 255)] * 7

BLACK, GROUND, TEAL, LIGHT_GREEN, BRIGHT_GREEN, DARK_GREY, LIGHT_GREY, RED, YELLOW, WHITE = range(10)

NAME = "Velmarino"
SUBTITLE = "ITALIAN CARD GAME"


def drawBorder(c):
    c.stroke([(3, 3), (325, 3), (325, 97), (3, 97)], 2.0, LIGHT_GREEN, closed=True)
    c.stroke([(6.5, 6.5), (321.5, 6.5), (321.5, 93.5), (6.5, 93.5)], 1.0, BRIGHT_GREEN, closed=True)


def fanCard(c, pivotX, pivotY, angle, face):
    c.push()
    c.translate(pivotX, pivotY)
    c.rotate(angle)
    outline = [(-11, -58), (11, -58), (11, -22), (-11, -22)]
    c.shape(outline, WHITE, BLACK, 1.4)
    if face is None:
        c.shape([(-8, -55), (8, -55), (8, -25), (-8, -25)], TEAL, None, 0)
        for k in range(-2, 3):
            c.stroke([(-8, -40 + k * 7 - 8), (8, -40 + k * 7 + 8)], 0.9, WHITE)
    else:
        colour, count = face
        for i in range(count):
            y = -40 + (i - (count - 1) / 2) * 9.5
            c.ellipse(0, y, 3.6, 3.6, colour, BLACK, 1.0)
        c.stroke([(-8, -54), (-8, -50)], 1.4, colour if colour != YELLOW else BLACK)
    c.pop()


def drawHand(c):
    pivotX, pivotY = 56, 84
    faces = [None, (BLACK, 2), (YELLOW, 3), (RED, 1), (RED, 3)]
    for angle, face in zip((-38, -19, 0, 19, 38), faces):
        fanCard(c, pivotX, pivotY, angle, face)
    # Sleeve and rolled cuff coming in from the lower left.
    c.shape([(10, 100), (22, 84), (38, 95), (32, 100)], DARK_GREY, BLACK, 1.2)
    c.shape([(20, 86), (27, 75), (44, 86), (37, 96)], LIGHT_GREY, BLACK, 1.3)
    c.stroke([(24, 83), (39, 92)], 0.9, DARK_GREY)
    # Back of the glove with its three stitched seams.
    back = [(30, 80), (34, 70), (44, 64), (58, 64), (66, 70), (68, 80), (60, 90), (44, 92), (34, 88)]
    c.shape(back, WHITE, BLACK, 1.4)
    for x0, x1 in ((47, 53), (53, 58), (59, 62)):
        c.stroke([(x0, 83), (x1, 73)], 1.0, BLACK)
    # Four fingers curled round the front of the fan, tips to the right.
    for x, y in ((64, 62), (68, 67.5), (70, 73.5), (69, 79.5)):
        c.shape(circlePoints(x, y, 6.2, 3.4, 20), WHITE, BLACK, 1.3)
    # Thumb pressing the cards from the left.
    thumb = [(40, 70), (42, 60), (47, 54), (52, 53), (53.5, 57), (50, 63), (48, 71)]
    c.shape(thumb, WHITE, BLACK, 1.4)
    c.stroke([(48.5, 56), (51.5, 56.5)], 0.9, LIGHT_GREY)


def drawTitle(c):
    size, narrow, pen, gap = 31.0, 19.5, 7.0, 0.45
    width = textWidth(NAME, TITLE, gap) * narrow
    left = 216 - width / 2
    baseline = 64
    drawText(c, NAME, TITLE, left + 3, baseline + 3, size, pen, BLACK, gap, narrow)
    drawText(c, NAME, TITLE, left, baseline, size, pen, RED, gap, narrow)
    subSize, subPen, subGap = 10.0, 2.2, 0.45
    subWidth = textWidth(SUBTITLE, CAPITALS, subGap) * subSize
    drawText(c, SUBTITLE, CAPITALS, 214 - subWidth / 2, 86, subSize, subPen, YELLOW, subGap)


def drawBanner(scale):
    c = Canvas(round(328 * scale), round(100 * scale), GROUND, supersample=6)
    c.scale(scale)
    c.thinnestLine = 1.0
    drawBorder(c)
    drawHand(c)
    drawTitle(c)
    return c.pixels({BLACK: 1.25, YELLOW: 1.5, RED: 1.2})


def titleBanner():
    return drawBanner(1.0)


def aboutBanner():
    return drawBanner(0.5)
