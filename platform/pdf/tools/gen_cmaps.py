#!/usr/bin/env python3
"""Builds the embedded predefined CMaps and CID-to-Unicode tables.

Reads the Adobe CMap files of poppler-data's cMap/ folder (Adobe-GB1,
Adobe-CNS1, Adobe-Japan1, Adobe-Korea1) and writes:
  - a binary blob of zlib streams, one per CMap and one CID-to-Unicode table
    per collection (from the collection's Adobe-<collection>-UCS2 CMap);
  - a C++ source with the index of the blob, which pulls the blob in with
    the assembler's .incbin.

Stream layout (unsigned LEB128 varints, signed values zigzag-encoded):
  CMap:  codespace count, then per range: size byte, low bytes, high bytes;
         CID range count, then per range: gap to the previous range's end,
         span (high - low), CID delta to the previous range's last CID + 1;
         notdef range count and ranges in the same form (all codes of a
         notdef range have its one CID).
  Table: CID count; run count, then per run of consecutive CIDs mapped to
         consecutive single code points: CID gap, length - 1, code point
         delta; sequence count, then per CID mapped to several code points:
         CID gap, code point count, the code points.
"""

import argparse
import hashlib
import os
import sys
import zlib

from cmap_source import CMapFile, resolve_ranges
from gen_common import incbin_block, write_lines

# Collections in their enum order (PdfiumCidCollection 1 to 4).
COLLECTIONS = ["GB1", "CNS1", "Japan1", "Korea1"]

# The predefined CJK CMaps of PDF, by collection.
PREDEFINED = {
    "GB1": [
        "GB-EUC-H", "GB-EUC-V", "GBpc-EUC-H", "GBpc-EUC-V", "GBK-EUC-H", "GBK-EUC-V",
        "GBKp-EUC-H", "GBKp-EUC-V", "GBK2K-H", "GBK2K-V", "UniGB-UCS2-H", "UniGB-UCS2-V",
        "UniGB-UTF16-H", "UniGB-UTF16-V",
    ],
    "CNS1": [
        "B5pc-H", "B5pc-V", "HKscs-B5-H", "HKscs-B5-V", "ETen-B5-H", "ETen-B5-V",
        "ETenms-B5-H", "ETenms-B5-V", "CNS-EUC-H", "CNS-EUC-V", "UniCNS-UCS2-H",
        "UniCNS-UCS2-V", "UniCNS-UTF16-H", "UniCNS-UTF16-V",
    ],
    "Japan1": [
        "83pv-RKSJ-H", "90ms-RKSJ-H", "90ms-RKSJ-V", "90msp-RKSJ-H", "90msp-RKSJ-V",
        "90pv-RKSJ-H", "Add-RKSJ-H", "Add-RKSJ-V", "EUC-H", "EUC-V", "Ext-RKSJ-H",
        "Ext-RKSJ-V", "H", "V", "UniJIS-UCS2-H", "UniJIS-UCS2-V", "UniJIS-UCS2-HW-H",
        "UniJIS-UCS2-HW-V", "UniJIS-UTF16-H", "UniJIS-UTF16-V",
    ],
    "Korea1": [
        "KSC-EUC-H", "KSC-EUC-V", "KSCms-UHC-H", "KSCms-UHC-V", "KSCms-UHC-HW-H",
        "KSCms-UHC-HW-V", "KSCpc-EUC-H", "UniKS-UCS2-H", "UniKS-UCS2-V", "UniKS-UTF16-H",
        "UniKS-UTF16-V",
    ],
}

MAX_CID = 0xFFFF


def varint(value, out):
    if value < 0:
        raise ValueError("negative varint")
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return


def zigzag(value):
    return value * 2 if value >= 0 else -value * 2 - 1


def encode_ranges(ranges, out):
    varint(len(ranges), out)
    next_code = 0
    next_cid = 0
    for low, high, cid in ranges:
        varint(low - next_code, out)
        varint(high - low, out)
        varint(zigzag(cid - next_cid), out)
        next_code = high + 1
        next_cid = cid + (high - low) + 1


def clamp_cids(ranges):
    """Drops the part of each range whose CIDs would pass the CID limit."""
    kept = []
    for low, high, cid in ranges:
        if cid > MAX_CID:
            continue
        high = min(high, low + (MAX_CID - cid))
        kept.append((low, high, cid))
    return kept


def encode_cmap(cmap):
    out = bytearray()
    varint(len(cmap.codespace), out)
    for size, low, high in cmap.codespace:
        out.append(size)
        out += low
        out += high
    encode_ranges(clamp_cids(resolve_ranges(cmap.cid_ranges)), out)
    notdefs = [r for r in resolve_ranges(cmap.notdef_ranges, counting=False) if r[2] <= MAX_CID]
    encode_ranges(notdefs, out)
    return bytes(out)


def cid_unicode_table(cmap):
    """CID -> code point sequence; a later mapping of a CID wins."""
    table = {}
    for low, high, seq in cmap.bf_mappings:
        if not seq:
            continue
        for cid in range(low, min(high, MAX_CID) + 1):
            table[cid] = tuple(seq[:-1]) + (seq[-1] + (cid - low),)
    return table


def encode_cid_unicode(table):
    out = bytearray()
    count = max(table) + 1 if table else 0
    varint(count, out)
    runs = []
    sequences = []
    for cid in sorted(table):
        seq = table[cid]
        if len(seq) != 1:
            sequences.append((cid, seq))
            continue
        if runs and runs[-1][0] + runs[-1][1] == cid and runs[-1][2] + runs[-1][1] == seq[0]:
            runs[-1][1] += 1
        else:
            runs.append([cid, 1, seq[0]])
    varint(len(runs), out)
    next_cid = 0
    next_cp = 0
    for cid, length, cp in runs:
        varint(cid - next_cid, out)
        varint(length - 1, out)
        varint(zigzag(cp - next_cp), out)
        next_cid = cid + length
        next_cp = cp + length
    varint(len(sequences), out)
    next_cid = 0
    for cid, seq in sequences:
        varint(cid - next_cid, out)
        varint(len(seq), out)
        for cp in seq:
            varint(cp, out)
        next_cid = cid + 1
    return bytes(out)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cmap-dir", required=True)
    parser.add_argument("--out-cpp", required=True)
    parser.add_argument("--out-bin", required=True)
    args = parser.parse_args()

    blob = bytearray()
    records = []
    index_of = {}
    tables = []
    for index, collection in enumerate(COLLECTIONS):
        folder = os.path.join(args.cmap_dir, "Adobe-" + collection)
        names = PREDEFINED[collection]
        for name in names:
            cmap = CMapFile(os.path.join(folder, name))
            if cmap.ordering != collection:
                sys.exit("%s: ordering %r, expected %r" % (name, cmap.ordering, collection))
            parent = -1
            if cmap.usecmap:
                parent = index_of.get(cmap.usecmap)
                if parent is None:
                    sys.exit("%s uses %s, which must be embedded before it" % (name, cmap.usecmap))
            raw = encode_cmap(cmap)
            packed = zlib.compress(raw, 9)
            index_of[name] = len(records)
            records.append((name, index + 1, cmap.wmode, parent, cmap.supplement,
                            len(blob), len(packed), len(raw)))
            blob += packed
        ucs2 = CMapFile(os.path.join(folder, "Adobe-%s-UCS2" % collection))
        raw = encode_cid_unicode(cid_unicode_table(ucs2))
        packed = zlib.compress(raw, 9)
        tables.append((index + 1, ucs2.supplement, len(blob), len(packed), len(raw)))
        blob += packed

    with open(args.out_bin, "wb") as f:
        f.write(blob)
    digest = hashlib.sha256(blob).hexdigest()
    bin_path = os.path.abspath(args.out_bin)

    lines = []
    lines.append("// Generated by platform/pdf/tools/gen_cmaps.py from the Adobe CMap files of")
    lines.append("// poppler-data. Do not edit.")
    lines.append('#include "platform/pdf/font/cmap_data.h"')
    lines.append("")
    lines.extend(incbin_block([("vantrel_cmap_blob", bin_path, digest)]))
    lines.append("")
    lines.append("const PdfiumPredefinedCMapRecord kPdfiumPredefinedCMaps[] = {")
    for name, collection, wmode, parent, supplement, offset, size, raw_size in records:
        lines.append("    {%s, static_cast<PdfiumCidCollection>(%d), %d, %d, %d, %du, %du, %du}," %
                     (c_string(name), collection, wmode, parent, supplement, offset, size, raw_size))
    lines.append("};")
    lines.append("const size_t kPdfiumPredefinedCMapCount = %d;" % len(records))
    lines.append("")
    lines.append("const PdfiumCidUnicodeRecord kPdfiumCidUnicodeTables[] = {")
    for collection, supplement, offset, size, raw_size in tables:
        lines.append("    {static_cast<PdfiumCidCollection>(%d), %d, %du, %du, %du}," %
                     (collection, supplement, offset, size, raw_size))
    lines.append("};")
    lines.append("const size_t kPdfiumCidUnicodeTableCount = %d;" % len(tables))
    lines.append("")
    lines.append("const uint8_t* PdfiumCMapBlob() { return vantrel_cmap_blob; }")
    lines.append("size_t PdfiumCMapBlobSize() { return %du; }" % len(blob))
    write_lines(args.out_cpp, lines)


if __name__ == "__main__":
    main()
