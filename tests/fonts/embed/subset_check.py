#!/usr/bin/python3
"""Checks a font subset against its source with fontTools, for the font
embedder tests.

    subset_check.py truetype SUBSET SOURCE INDEX REQUESTED SOURCE_GLYPHS
    subset_check.py cff SUBSET SOURCE INDEX SOURCE_GLYPHS

REQUESTED and SOURCE_GLYPHS are comma-separated glyph ids of the source:
the glyphs asked for, and the source glyph of every subset glyph in
subset order (for CFF, the kept glyphs). Prints one problem a line and
"ok" when there is none.
"""
import io
import struct
import sys

from fontTools import subset as ftsubset
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont

problems = []


def problem(text):
    problems.append(text)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def check_directory(data):
    num_tables, search_range, entry_selector, range_shift = struct.unpack(">HHHH", data[4:12])
    power = 1
    while power * 2 <= num_tables:
        power *= 2
    if (search_range, entry_selector, range_shift) != (16 * power, power.bit_length() - 1, 16 * num_tables - 16 * power):
        problem("directory %d tables: searchRange %d entrySelector %d rangeShift %d" %
                (num_tables, search_range, entry_selector, range_shift))
    tags = []
    for i in range(num_tables):
        tag, check, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tags.append(tag)
        table = bytearray(data[offset:offset + length])
        if tag == b"head":
            adjustment = struct.unpack(">I", table[8:12])[0]
            table[8:12] = b"\0\0\0\0"
        if checksum(bytes(table)) != check:
            problem("checksum of %s" % tag.decode("latin-1"))
        if offset % 4:
            problem("%s not on a 4-byte boundary" % tag.decode("latin-1"))
    if tags != sorted(tags):
        problem("tables out of order: %s" % b" ".join(tags).decode("latin-1"))
    whole = bytearray(data)
    head_at = [struct.unpack(">I", data[12 + 16 * i + 8:12 + 16 * i + 12])[0]
               for i in range(num_tables) if data[12 + 16 * i:16 + 16 * i] == b"head"]
    if head_at:
        whole[head_at[0] + 8:head_at[0] + 12] = b"\0\0\0\0"
        if (0xB1B0AFBA - checksum(bytes(whole))) & 0xFFFFFFFF != adjustment:
            problem("checkSumAdjustment")
    return num_tables


def outline(glyph_set, name):
    pen = DecomposingRecordingPen(glyph_set)
    glyph_set[name].draw(pen)
    return pen.value


def truetype(subset_path, source_path, index, requested, kept):
    data = open(subset_path, "rb").read()
    tables = check_directory(data)
    print("tables", tables)
    sub = TTFont(io.BytesIO(data))
    src = TTFont(source_path, fontNumber=index)
    order = sub.getGlyphOrder()
    src_order = src.getGlyphOrder()
    if sub["maxp"].numGlyphs != len(kept) or len(order) != len(kept):
        problem("maxp %d glyphs, %d expected" % (sub["maxp"].numGlyphs, len(kept)))
    loca = sub["loca"]
    if len(loca) != len(kept) + 1:
        problem("loca %d entries" % len(loca))
    if len(sub["hmtx"].metrics) != len(kept):
        problem("hmtx %d entries" % len(sub["hmtx"].metrics))
    formats = sorted({t.format for t in sub["cmap"].tables})
    print("cmap", *formats)
    # Outlines and advances are the source's, components followed.
    sub_set, src_set = sub.getGlyphSet(), src.getGlyphSet()
    for new, old in enumerate(kept):
        if outline(sub_set, order[new]) != outline(src_set, src_order[old]):
            problem("outline of glyph %d (source %d)" % (new, old))
        if sub["hmtx"][order[new]][0] != src["hmtx"][src_order[old]][0]:
            problem("advance of glyph %d" % new)
    # The kept glyphs are fontTools' glyf closure of the requested ones.
    options = ftsubset.Options()
    options.notdef_outline = True
    options.layout_features = []
    subsetter = ftsubset.Subsetter(options)
    subsetter.populate(gids=requested)
    subsetter._closure_glyphs(src)
    closure = set(subsetter.glyphs_retained)
    if closure != set(src_order[g] for g in kept):
        problem("kept glyphs differ from the glyf closure: %d vs %d" % (len(kept), len(closure)))


def cff(subset_path, source_path, index, kept):
    from fontTools.cffLib import CFFFontSet
    data = open(subset_path, "rb").read()
    fontset = CFFFontSet()
    fontset.decompile(io.BytesIO(data), None)
    top = fontset[fontset.fontNames[0]]
    src = TTFont(source_path, fontNumber=index)
    src_top = src["CFF "].cff[src["CFF "].cff.fontNames[0]]
    src_order = src.getGlyphOrder()
    charstrings = top.CharStrings
    if len(charstrings) != len(kept):
        problem("%d charstrings, %d expected" % (len(charstrings), len(kept)))
    if hasattr(top, "FDSelect") and len(top.FDSelect) != len(charstrings):
        problem("FDSelect %d entries" % len(top.FDSelect))
    if len(top.charset) != len(charstrings):
        problem("charset %d entries" % len(top.charset))
    subrs = 0
    for name in top.charset:
        program = charstrings[name]
        program.decompile()
        if any(op in ("callsubr", "callgsubr") for op in program.program):
            subrs += 1
    if subrs:
        problem("%d charstrings call subroutines" % subrs)
    if len(fontset.GlobalSubrs):
        problem("%d global subrs" % len(fontset.GlobalSubrs))
    if getattr(top, "ROS", None) is not None and getattr(src_top, "ROS", None) != top.ROS:
        problem("ROS")
    if top.FontMatrix != src_top.FontMatrix:
        problem("FontMatrix %s vs %s" % (top.FontMatrix, src_top.FontMatrix))
    src_strings = src_top.CharStrings
    for new, old in enumerate(kept):
        from fontTools.pens.recordingPen import RecordingPen
        a, b = RecordingPen(), RecordingPen()
        charstrings[top.charset[new]].draw(a)
        src_strings[src_order[old]].draw(b)
        if a.value != b.value:
            problem("outline of glyph %d (source %d)" % (new, old))
    print("glyphs", len(charstrings))


def ids(text):
    return [int(v) for v in text.split(",") if v]


def main():
    kind = sys.argv[1]
    if kind == "truetype":
        truetype(sys.argv[2], sys.argv[3], int(sys.argv[4]), ids(sys.argv[5]), ids(sys.argv[6]))
    else:
        cff(sys.argv[2], sys.argv[3], int(sys.argv[4]), ids(sys.argv[5]))
    for text in problems:
        print("problem", text)
    if not problems:
        print("ok")


try:
    main()
except Exception:  # the caller reads standard output only
    import traceback
    traceback.print_exc(file=sys.stdout)
