#!/usr/bin/python3
"""Extracts the OfficeArt drawing records of .doc and .ppt files as test
fixtures, with a manifest of their shape counts and shape identifiers.

.doc: the OfficeArtContent at fcDggInfo of the table stream (the drawing
group, then each drawing behind its one-byte label). .ppt: every drawing
group (0xF000) and drawing (0xF002) found in the records of the
"PowerPoint Document" stream.

Usage: extract_drawings.py OUTPUT_FOLDER FILE...

The checked-in fixtures come from LibreOffice:
  soffice --headless --convert-to doc fixtures/shapes.fodt
  soffice --headless --convert-to ppt ../shared/corpus/sources/slides.fodp
  extract_drawings.py fixtures shapes.doc slides.ppt
"""
import json
import os
import struct
import sys

import olefile


def header(data, pos):
    ver_inst, rec_type, rec_len = struct.unpack_from("<HHI", data, pos)
    return ver_inst & 0xF, ver_inst >> 4, rec_type, rec_len


def walk(data, pos, end, visit):
    """Visits every record from pos to end, descending into containers
    (recVer 0xF)."""
    while pos + 8 <= end:
        ver, inst, rec_type, rec_len = header(data, pos)
        body_end = min(pos + 8 + rec_len, end)
        visit(pos, ver, inst, rec_type, rec_len)
        if ver == 0xF:
            walk(data, pos + 8, body_end, visit)
        pos = pos + 8 + rec_len


def shapes_of(data):
    """Shape containers and FSP shape identifiers of one record."""
    found = {"shapes": 0, "spids": []}

    def visit(pos, ver, inst, rec_type, rec_len):
        if rec_type == 0xF004:
            found["shapes"] += 1
        elif rec_type == 0xF00A and rec_len >= 8:
            found["spids"].append(struct.unpack_from("<I", data, pos + 8)[0])

    walk(data, 0, len(data), visit)
    return found


def extract_doc(path, ole):
    word = ole.openstream("WordDocument").read()
    flags = struct.unpack_from("<H", word, 10)[0]
    table = ole.openstream("1Table" if flags & 0x0200 else "0Table").read()
    fc, lcb = struct.unpack_from("<II", word, 154 + 50 * 8)
    if lcb == 0:
        return []
    content = table[fc:fc + lcb]
    pieces = []
    _, _, rec_type, rec_len = header(content, 0)
    assert rec_type == 0xF000
    pieces.append(("dgg", content[:8 + rec_len]))
    pos = 8 + rec_len
    while pos + 9 <= len(content):
        label = content[pos]
        _, _, rec_type, rec_len = header(content, pos + 1)
        if rec_type != 0xF002:
            break
        pieces.append(("dg-label%d" % label, content[pos + 1:pos + 9 + rec_len]))
        pos += 9 + rec_len
    return [("content", content)] + pieces


def extract_ppt(path, ole):
    data = ole.openstream("PowerPoint Document").read()
    pieces = []

    def visit(pos, ver, inst, rec_type, rec_len):
        if rec_type in (0xF000, 0xF002):
            pieces.append(("dgg" if rec_type == 0xF000 else "dg", data[pos:pos + 8 + rec_len]))

    walk(data, 0, len(data), visit)
    return pieces


def main():
    out = sys.argv[1]
    manifest = []
    for path in sys.argv[2:]:
        ole = olefile.OleFileIO(path)
        base = os.path.splitext(os.path.basename(path))[0]
        pieces = extract_doc(path, ole) if path.endswith(".doc") else extract_ppt(path, ole)
        for index, (kind, data) in enumerate(pieces):
            name = "%s-%02d-%s.bin" % (base, index, kind)
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            entry = {"file": name, "kind": kind.split("-")[0]}
            if kind != "content":
                entry.update(shapes_of(data))
            manifest.append(entry)
    with open(os.path.join(out, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    # The same, one line a record for the C++ test: file, kind, shape
    # count, shape identifiers separated by commas.
    with open(os.path.join(out, "manifest.tsv"), "w") as f:
        for entry in manifest:
            f.write("%s\t%s\t%d\t%s\n" % (entry["file"], entry["kind"], entry.get("shapes", 0),
                                           ",".join(str(s) for s in entry.get("spids", []))))


if __name__ == "__main__":
    main()
