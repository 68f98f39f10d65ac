#!/usr/bin/python3
"""Prints what fontTools reads in one face of a font file, for the
installed-fonts tests to compare with.

    font_facts.py FILE INDEX [CODEPOINT_HEX ...]

One fact a line: a key, then its values separated by spaces. INDEX is the
face in a collection. For each code point a "char" line gives the glyph,
its advance and its outline box in font units ("-" without outline).
"""
import hashlib
import sys

from fontTools import agl, t1Lib
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont


def out(key, *values):
    print(key, *values)


def bounds(glyph_set, name):
    pen = BoundsPen(glyph_set)
    glyph_set[name].draw(pen)
    return pen.bounds


def box_text(box):
    return " ".join("%g" % v for v in box) if box else "- - - -"


def sfnt_facts(path, index, chars):
    font = TTFont(path, fontNumber=index, lazy=True)
    name = font["name"]
    out("ps", name.getDebugName(6) or "")
    out("full", name.getName(4, 3, 1, 0x409) or name.getDebugName(4) or "")
    head, hhea, post = font["head"], font["hhea"], font["post"]
    out("upem", head.unitsPerEm)
    out("head", head.xMin, head.yMin, head.xMax, head.yMax)
    out("hhea", hhea.ascent, hhea.descent, hhea.lineGap)
    out("italicangle", "%g" % post.italicAngle)
    out("fixedpitch", post.isFixedPitch)
    out("numglyphs", font["maxp"].numGlyphs)
    if "OS/2" in font:
        os2 = font["OS/2"]
        out("os2", os2.version, os2.usWeightClass, os2.fsSelection, os2.sFamilyClass,
            getattr(os2, "ulCodePageRange1", 0), getattr(os2, "sCapHeight", 0) if os2.version >= 2 else 0)
    out("macstyle", head.macStyle)
    tags = sorted(t for t in font.reader.keys())
    out("tables", *tags)
    for tag in tags:
        out("table", tag.replace(" ", "_"), len(font.reader[tag]), hashlib.sha256(font.reader[tag]).hexdigest())
    cmap = font.getBestCmap() or {}
    glyph_set = font.getGlyphSet()
    if ord("H") in cmap:
        box = bounds(glyph_set, cmap[ord("H")])
        out("toph", "%g" % box[3] if box else "-")
    hmtx = font["hmtx"]
    for c in chars:
        glyph = cmap.get(c)
        if glyph is None:
            out("char", "%x" % c, 0, hmtx[font.getGlyphName(0)][0], "- - - -")
            continue
        out("char", "%x" % c, font.getGlyphID(glyph), hmtx[glyph][0], box_text(bounds(glyph_set, glyph)))
    if "fvar" in font:
        fvar = font["fvar"]
        for axis in fvar.axes:
            out("axis", axis.axisTag, "%g" % axis.minValue, "%g" % axis.defaultValue, "%g" % axis.maxValue)
        for k, instance in enumerate(fvar.instances):
            coords = [instance.coordinates[a.axisTag] for a in fvar.axes]
            out("instance", k, *("%g" % v for v in coords))


def type1_facts(path, chars):
    font = t1Lib.T1Font(path)
    font.parse()
    d = font.font
    info = d["FontInfo"]
    out("ps", d["FontName"])
    out("full", info.get("FullName", ""))
    out("weightname", info.get("Weight", ""))
    out("italicangle", "%g" % info.get("ItalicAngle", 0))
    out("fixedpitch", int(bool(info.get("isFixedPitch", 0))))
    out("upem", round(1 / d["FontMatrix"][0]))
    out("bbox", *d["FontBBox"])
    glyph_set = font.getGlyphSet()
    if "H" in glyph_set:
        out("toph", "%g" % bounds(glyph_set, "H")[3])
    for c in chars:
        glyph = agl.UV2AGL.get(c)
        if glyph is None or glyph not in glyph_set:
            out("char", "%x" % c, 0, "-", "- - - -")
            continue
        box = bounds(glyph_set, glyph)  # drawing decodes the glyph, width included
        out("char", "%x" % c, -1, glyph_set[glyph].width, box_text(box))


def main():
    path, index = sys.argv[1], int(sys.argv[2])
    chars = [int(c, 16) for c in sys.argv[3:]]
    if path.endswith((".t1", ".pfb", ".pfa")):
        type1_facts(path, chars)
    else:
        sfnt_facts(path, index, chars)


main()
