#!/usr/bin/python3
"""Writes a small TrueType font with a Unicode and a Microsoft Symbol
character map, for the subset cmap tests.

    make_symbol_font.py OUT

Glyphs g1 to g3 are squares of different widths; U+0041..U+0043 map to
them under (3, 1) and 0xF041..0xF043 under (3, 0).
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4


def square(width):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((width, 0))
    pen.lineTo((width, 600))
    pen.lineTo((50, 600))
    pen.closePath()
    return pen.glyph()


def subtable(platform, encoding, mapping):
    table = cmap_format_4(4)
    table.platformID, table.platEncID, table.language = platform, encoding, 0
    table.cmap = mapping
    return table


names = [".notdef", "g1", "g2", "g3"]
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(names)
fb.setupCharacterMap({0x41: "g1", 0x42: "g2", 0x43: "g3"})
fb.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "g1": square(200), "g2": square(300), "g3": square(400)})
fb.setupHorizontalMetrics({".notdef": (500, 0), "g1": (500, 50), "g2": (500, 50), "g3": (500, 50)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({"familyName": "Symbol Test", "styleName": "Regular", "psName": "SymbolTest"})
fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
fb.setupPost()
fb.font["cmap"].tables = [subtable(3, 0, {0xF041: "g1", 0xF042: "g2", 0xF043: "g3"}),
                          subtable(3, 1, {0x41: "g1", 0x42: "g2", 0x43: "g3"})]
fb.save(sys.argv[1])
