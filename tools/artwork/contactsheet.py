"""A contact sheet of the card pictures and banners at 2x on the table green."""

from imagefiles import writePng

TABLE = (0x07, 0x7F, 0x00)


def contactSheet(path, cards, cardPalette, banners, bannerPalette, zoom=2, perRow=10):
    gap = 8 * zoom
    cw, ch = len(cards[0][0]) * zoom, len(cards[0]) * zoom
    (big, small) = banners
    topHeight = max(ch, len(big) * zoom)
    width = gap + perRow * (cw + gap)
    rowsOfCards = (len(cards) - 1 + perRow - 1) // perRow
    height = gap + topHeight + gap + rowsOfCards * (ch + gap)
    sheet = [bytearray(TABLE * width) for _ in range(height)]

    def place(rows, palette, left, top):
        for y, row in enumerate(rows):
            line = b"".join(bytes(palette[i]) * zoom for i in row)
            for k in range(zoom):
                sheet[top + y * zoom + k][left * 3:left * 3 + len(line)] = line

    place(cards[0], cardPalette, gap, gap)
    place(big, bannerPalette, gap + cw + gap, gap)
    place(small, bannerPalette, gap + cw + gap + len(big[0]) * zoom + gap, gap)
    for i, card in enumerate(cards[1:]):
        left = gap + (i % perRow) * (cw + gap)
        top = gap + topHeight + gap + (i // perRow) * (ch + gap)
        place(card, cardPalette, left, top)
    writePng(path, width, height, sheet)
