#!/usr/bin/python3
"""Prints the naming-table records and the Unicode coverage of one face, as
fontTools reads them, for the font-file tests to compare with.

    name_records.py FILE INDEX

"name NAMEID PLATFORM ENCODING LANGUAGE CODEPOINTS..." for each record of
name ids 1, 2, 4, 6, 16, 17, 20, 21 and 22 on platforms 0 to 3
(hexadecimal code points: UTF-16 decoded for platforms 0 and 3, one per
byte for platforms 1 and 2); "run START COUNT" for each run of consecutive
code points that the best Unicode cmap maps to a glyph other than 0.
"""
import sys

from fontTools.ttLib import TTFont


KEPT = (1, 2, 4, 6, 16, 17, 20, 21, 22)


def main():
    path, index = sys.argv[1], int(sys.argv[2])
    font = TTFont(path, fontNumber=index, lazy=True)
    for record in font["name"].names:
        if record.nameID not in KEPT or record.platformID > 3 or not record.string:
            continue
        if record.platformID in (0, 3):
            text = record.string.decode("utf_16_be", errors="surrogatepass")
            points = []
            for ch in text:
                points.append(ord(ch))
        else:
            points = list(record.string)
        print("name", record.nameID, record.platformID, record.platEncID, record.langID,
              *["%x" % p for p in points])
    cmap = font.getBestCmap() or {}
    order = font.getGlyphOrder()
    ids = {name: i for i, name in enumerate(order)}
    codes = sorted(c for c, g in cmap.items() if ids.get(g, 0) != 0)
    start = count = None
    for c in codes:
        if start is not None and c == start + count and count < 65535:
            count += 1
            continue
        if start is not None:
            print("run", "%x" % start, count)
        start, count = c, 1
    if start is not None:
        print("run", "%x" % start, count)


main()
