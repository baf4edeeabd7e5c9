#!/usr/bin/env python3
"""Draws the 41 card pictures and the two banners and writes them as 16-colour
BMP files: assets/cards/card00.bmp .. card40.bmp, assets/titlebanner.bmp and
assets/aboutbanner.bmp. With --sheet, also writes docs/cards.png from those
files: every picture at 2x on the table green."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import banner  # noqa: E402
import cards  # noqa: E402
from contactsheet import contactSheet  # noqa: E402
from imagefiles import readBmp4, writeBmp4  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")


def cardPath(index):
    return os.path.join(ASSETS, "cards", "card%02d.bmp" % index)


def writePictures():
    os.makedirs(os.path.join(ASSETS, "cards"), exist_ok=True)
    for index, rows in enumerate(cards.allCards()):
        writeBmp4(cardPath(index), rows, cards.STANDARD_PALETTE)
    writeBmp4(os.path.join(ASSETS, "titlebanner.bmp"), banner.titleBanner(), banner.BANNER_PALETTE)
    writeBmp4(os.path.join(ASSETS, "aboutbanner.bmp"), banner.aboutBanner(), banner.BANNER_PALETTE)


def writeSheet():
    pictures = [readBmp4(cardPath(index))[0] for index in range(41)]
    big, bannerPalette = readBmp4(os.path.join(ASSETS, "titlebanner.bmp"))
    small, _ = readBmp4(os.path.join(ASSETS, "aboutbanner.bmp"))
    os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
    contactSheet(os.path.join(ROOT, "docs", "cards.png"), pictures, cards.STANDARD_PALETTE, (big, small),
                 bannerPalette)


if __name__ == "__main__":
    if "--sheet-only" not in sys.argv:
        writePictures()
    if "--sheet" in sys.argv or "--sheet-only" in sys.argv:
        writeSheet()
