#!/usr/bin/python3
"""Writes a small TrueType font for the font tests with fontTools.

    make_test_font.py OUT [--map START:COUNT ...] [--blank START:COUNT ...]
                      [--name FAMILY] [--fstype N]

Every mapped code point shows one square glyph of advance 500, every blank
one an empty glyph of advance 500; the family and PostScript names are
FAMILY ("Test Font" unless given).
"""
import argparse

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def square():
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((450, 0))
    pen.lineTo((450, 600))
    pen.lineTo((50, 600))
    pen.closePath()
    return pen.glyph()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--map", action="append", default=[])
    parser.add_argument("--blank", action="append", default=[])
    parser.add_argument("--name", default="Test Font")
    parser.add_argument("--fstype", type=int, default=0)
    args = parser.parse_args()
    cmap = {}
    for option, glyph in ((args.map, "box"), (args.blank, "blank")):
        for item in option:
            start, count = item.split(":")
            start = int(start, 16)
            for cp in range(start, start + int(count)):
                cmap[cp] = glyph
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder([".notdef", "box", "blank"])
    fb.setupCharacterMap(cmap)
    empty = TTGlyphPen(None).glyph()
    fb.setupGlyf({".notdef": empty, "box": square(), "blank": TTGlyphPen(None).glyph()})
    fb.setupHorizontalMetrics({".notdef": (500, 0), "box": (500, 50), "blank": (500, 0)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    ps = args.name.replace(" ", "")
    fb.setupNameTable({"familyName": args.name, "styleName": "Regular", "psName": ps})
    fb.setupOS2(fsType=args.fstype, sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(args.out)


main()
