#!/usr/bin/python3
"""Checks a font subset against its source with fontTools, for the font
embedder tests.

    subset_check.py truetype SUBSET SOURCE INDEX REQUESTED SOURCE_GLYPHS
    subset_check.py cff SUBSET SOURCE INDEX PAIRS COUNT

REQUESTED and SOURCE_GLYPHS are comma-separated glyph ids of the source:
the glyphs asked for, and the source glyph of every subset glyph in
subset order. PAIRS are comma-separated NEW:OLD glyph pairs whose
outlines (and CIDs) must agree, COUNT the subset's glyph count. Prints one
problem a line and "ok" when there is none.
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


def cff(subset_path, source_path, index, pairs, count):
    from fontTools.cffLib import CFFFontSet
    from fontTools.pens.recordingPen import RecordingPen
    data = open(subset_path, "rb").read()
    fontset = CFFFontSet()
    fontset.decompile(io.BytesIO(data), None)
    top = fontset[fontset.fontNames[0]]
    src = TTFont(source_path, fontNumber=index)
    src_top = src["CFF "].cff[src["CFF "].cff.fontNames[0]]
    charstrings = top.CharStrings
    if len(top.charset) != count or len(charstrings.charStringsIndex) != count:
        problem("%d charstrings, %d charset entries, %d expected" %
                (len(charstrings.charStringsIndex), len(top.charset), count))
    if hasattr(top, "FDSelect") and len(top.FDSelect) != count:
        problem("FDSelect %d entries" % len(top.FDSelect))
    calls = 0
    for i in range(len(charstrings.charStringsIndex)):
        program = charstrings.charStringsIndex[i]
        program.decompile()
        calls += any(op in ("callsubr", "callgsubr") for op in program.program)
    if calls:
        problem("%d charstrings call subroutines" % calls)
    if len(fontset.GlobalSubrs):
        problem("%d global subrs" % len(fontset.GlobalSubrs))
    if getattr(src_top, "ROS", None) != getattr(top, "ROS", None):
        problem("ROS")
    if top.FontMatrix != src_top.FontMatrix:
        problem("FontMatrix %s vs %s" % (top.FontMatrix, src_top.FontMatrix))
    src_index = src_top.CharStrings.charStringsIndex
    for new, old in pairs:
        a, b = RecordingPen(), RecordingPen()
        charstrings.charStringsIndex[new].draw(a)
        src_index[old].draw(b)
        if a.value != b.value:
            problem("outline of glyph %d (source %d)" % (new, old))
        if getattr(src_top, "ROS", None) is not None and top.charset[new] != src_top.charset[old]:
            problem("CID of glyph %d: %s vs %s" % (new, top.charset[new], src_top.charset[old]))
    print("glyphs", count)


def ids(text):
    return [int(v) for v in text.split(",") if v]


def main():
    kind = sys.argv[1]
    if kind == "truetype":
        truetype(sys.argv[2], sys.argv[3], int(sys.argv[4]), ids(sys.argv[5]), ids(sys.argv[6]))
    else:
        pairs = [tuple(int(v) for v in pair.split(":")) for pair in sys.argv[5].split(",") if pair]
        cff(sys.argv[2], sys.argv[3], int(sys.argv[4]), pairs, int(sys.argv[6]))
    for text in problems:
        print("problem", text)
    if not problems:
        print("ok")


try:
    main()
except Exception:  # the caller reads standard output only
    import traceback
    traceback.print_exc(file=sys.stdout)
