#!/usr/bin/python3
"""Reference reader of Office 97 files for the tests, over python3-olefile.

  office97_check.py list FILE
      Every storage and stream, read with olefile under
      raise_defects=DEFECT_INCORRECT (any defect fails the run), one line
      each: "storage PATH" or "stream PATH SIZE MINI SHA256", PATH joined by
      "/" and written as hex of its UTF-8 bytes, MINI 1 when olefile reads
      the stream from the mini stream.

  office97_check.py grpprls FILE.doc
      The grpprls of the Word document's CHPX pages, PAPX pages and SEPXs,
      decoded from the FIB, the bin tables and the section table as [MS-DOC]
      lays them out, one line each: "KIND GRPPRL SPRMS", KIND chpx, papx or
      sepx, GRPPRL the bytes as hex, SPRMS the sprms it splits into as
      CODE:OPERAND pairs (hex, comma-separated, "-" for none).

  office97_check.py story FILE.doc
      Walks the Word document from the FIB to the BLIPs and fails unless
      every invariant holds: the piece table's last CP is the sum of the
      FIB's ccp counts and its pieces lie in WordDocument one after another;
      each bin table starts at the first piece, ends at the text's end and
      its FCs ascend; each FKP page lies in the stream, starts and ends at
      its bin table FCs with ascending FCs and even, in-page property
      offsets; the section table ends at the last CP with every SEPX in the
      stream; every anchor CP holds U+0008 and every field CP its field
      character; every FBSE's foDelay points at a BLIP of the FBSE's size.
      Prints one summary line per structure.

  office97_check.py pairs FILE.doc
      The FIB's non-empty offset and length pairs, walked from the FIB's
      pair count: one line "pair SET INDEX FC LCB" each (SET 97, 2000,
      2002, 2003 or 2007; the modification time, 97 index 87, included);
      every other pair must lie inside the table stream. For each pair that
      holds a PLC of a known record size, also "plc SET INDEX RECORDS CPS".
  office97_check.py ppt FILE.ppt
      Walks the PowerPoint presentation and fails unless every invariant
      holds: every container's recLen (recVer 0xF) is the sum of its
      children, at every level of "PowerPoint Document"; the Current User
      record names the last record, a UserEditAtom; each persist offset of
      its directory lies on a DocumentContainer (0x03E8), MainMaster
      (0x03F8) or Slide (0x03EE) header; persistIdSeed is at least the
      largest persist id; the FDGG's spidMax is above every shape id; every
      FBSE's foDelay points at a BLIP of the FBSE's size in "Pictures", and
      every JPEG BLIP decodes with python3-pil. Prints one summary line per
      structure.
  office97_check.py xls FILE.xls
      Walks the "Workbook" stream's BIFF8 records and fails unless every
      invariant holds: each record lies in the stream; BOF and EOF records
      pair up, one substream after another, the first a workbook globals
      substream; each BoundSheet8's lbPlyPos is the offset of a BOF record
      of a worksheet substream, in order; each Index's rgibRw is empty (the
      blank workbook's Index, written as stored) or points at the DBCell
      records of its substream; each DBCell's dbRtrw points back at
      the first Row record of its block and its rgdb at the first cell
      record of each of those rows; the SST's cstUnique is the number of
      strings it holds (Continue records included) and its cstTotal the
      number of LabelSst records, each of whose isst lies below cstUnique.
      Prints one summary line per substream and one for the strings.
"""

import hashlib
import struct
import sys

import olefile


def open_strict(path):
    return olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)


def list_file(path):
    ole = open_strict(path)
    for entry in ole.listdir(streams=True, storages=True):
        joined = "/".join(entry)
        hexpath = joined.encode("utf-8").hex()
        if ole.get_type(entry) == olefile.STGTY_STORAGE:
            print("storage", hexpath)
            continue
        sid = ole._find(entry)
        direntry = ole.direntries[sid]
        data = ole.openstream(entry).read()
        print("stream", hexpath, direntry.size, 1 if direntry.is_minifat else 0,
              hashlib.sha256(data).hexdigest())


def split_sprms(grpprl):
    """Splits a grpprl by the operand size of each code's spra."""
    sprms = []
    i = 0
    while i + 2 <= len(grpprl):
        code = struct.unpack_from("<H", grpprl, i)[0]
        i += 2
        spra = code >> 13
        if spra in (0, 1):
            n = 1
        elif spra in (2, 4, 5):
            n = 2
        elif spra == 3:
            n = 4
        elif spra == 7:
            n = 3
        elif code == 0xD608:
            # sprmTDefTable: the count is one more than the bytes after it.
            n = 1 + struct.unpack_from("<H", grpprl, i)[0]
        elif code == 0xC615 and grpprl[i] == 255:
            raise ValueError("sprmPChgTabs with cb 255")
        else:
            n = 1 + grpprl[i]
        sprms.append((code, grpprl[i:i + n]))
        i += n
    return sprms


def describe(kind, grpprl):
    sprms = split_sprms(grpprl)
    text = ",".join("%04x:%s" % (code, operand.hex()) for code, operand in sprms) or "-"
    print(kind, grpprl.hex() or "-", text)


def grpprls(path):
    ole = open_strict(path)
    word = ole.openstream("WordDocument").read()
    ident, = struct.unpack_from("<H", word, 0)
    if ident != 0xA5EC:
        raise ValueError("not a Word document")
    flags, = struct.unpack_from("<H", word, 0x0A)
    table = ole.openstream("1Table" if flags & 0x0200 else "0Table").read()
    pos = 32
    csw, = struct.unpack_from("<H", word, pos)
    pos += 2 + 2 * csw
    cslw, = struct.unpack_from("<H", word, pos)
    pos += 2 + 4 * cslw
    pos += 2  # cbRgFcLcb

    def pair(index):
        return struct.unpack_from("<II", word, pos + 8 * index)

    def fkp_pages(index):
        # The 512-byte pages of the bin table at pair `index`, with their run
        # counts.
        fc, lcb = pair(index)
        n = (lcb - 4) // 8
        for k in range(n):
            pn = struct.unpack_from("<I", table, fc + 4 * (n + 1) + 4 * k)[0] & 0x3FFFFF
            page = word[pn * 512:pn * 512 + 512]
            yield page, page[511]

    for page, crun in fkp_pages(12):  # PlcfBteChpx
        for r in range(crun):
            offset = page[4 * (crun + 1) + r] * 2
            if offset:
                cb = page[offset]
                describe("chpx", page[offset + 1:offset + 1 + cb])

    for page, crun in fkp_pages(13):  # PlcfBtePapx
        for r in range(crun):
            offset = page[4 * (crun + 1) + 13 * r] * 2
            if offset:
                cb = page[offset]
                if cb:
                    body = page[offset + 1:offset + 1 + 2 * cb - 1]
                else:
                    cb2 = page[offset + 1]
                    body = page[offset + 2:offset + 2 + 2 * cb2]
                describe("papx", body[2:])

    fc, lcb = pair(6)  # PlcfSed
    n = (lcb - 4) // 16
    for k in range(n):
        fcsepx = struct.unpack_from("<I", table, fc + 4 * (n + 1) + 12 * k + 2)[0]
        if fcsepx != 0xFFFFFFFF:
            cb, = struct.unpack_from("<H", word, fcsepx)
            describe("sepx", word[fcsepx + 2:fcsepx + 2 + cb])


# The pair sets a FIB carries, by its pair count: (set, first index, pairs).
SETS = [("97", 0, 93), ("2000", 93, 15), ("2002", 108, 28), ("2003", 136, 28), ("2007", 164, 19)]

# Record sizes of the PLC pairs, by (set, index).
PLC_RECORDS = {
    ("97", 2): 2, ("97", 4): 30, ("97", 6): 12, ("97", 12): 4, ("97", 13): 4, ("97", 16): 2,
    ("97", 17): 2, ("97", 18): 2, ("97", 19): 2, ("97", 22): 4, ("97", 40): 26, ("97", 41): 26,
    ("97", 42): 4, ("97", 46): 2, ("97", 48): 2, ("97", 54): 12, ("97", 55): 2, ("97", 56): 22,
    ("97", 57): 2, ("97", 58): 22, ("97", 59): 2, ("97", 75): 6, ("97", 76): 6, ("97", 89): 4,
    ("97", 90): 2, ("2000", 0): 4, ("2000", 5): 2, ("2002", 2): 20, ("2002", 7): 4, ("2002", 24): 2,
    ("2003", 2): 10, ("2003", 3): 8,
}


def pairs(path):
    ole = open_strict(path)
    word = ole.openstream("WordDocument").read()
    flags, = struct.unpack_from("<H", word, 0x0A)
    table = ole.openstream("1Table" if flags & 0x0200 else "0Table").read()
    count, = struct.unpack_from("<H", word, 152)
    for name, first, n in SETS:
        if first + n > count:
            break
        for index in range(n):
            fc, lcb = struct.unpack_from("<II", word, 154 + 8 * (first + index))
            if lcb == 0:
                continue
            print("pair", name, index, fc, lcb)
            if (name, index) == ("97", 87):
                continue
            if fc + lcb > len(table):
                raise ValueError("pair %s %d outside the table stream" % (name, index))
            size = PLC_RECORDS.get((name, index))
            if size is not None:
                records = (lcb - 4) // (4 + size)
                print("plc", name, index, records, (lcb - records * size) // 4)


def fib_pairs(word):
    pos = 32
    csw, = struct.unpack_from("<H", word, pos)
    pos += 2 + 2 * csw
    cslw, = struct.unpack_from("<H", word, pos)
    pos += 2 + 4 * cslw
    pos += 2
    return lambda index: struct.unpack_from("<II", word, pos + 8 * index)


def plc(table, fc, lcb, size):
    n = (lcb - 4) // (4 + size) if lcb else 0
    cps = list(struct.unpack_from("<%dI" % (n + 1), table, fc)) if lcb else []
    records = [table[fc + 4 * (n + 1) + size * k:fc + 4 * (n + 1) + size * (k + 1)] for k in range(n)]
    return cps, records


def require(condition, message):
    if not condition:
        raise ValueError(message)


def story(path):
    ole = open_strict(path)
    word = ole.openstream("WordDocument").read()
    flags, = struct.unpack_from("<H", word, 0x0A)
    table = ole.openstream("1Table" if flags & 0x0200 else "0Table").read()
    pair = fib_pairs(word)
    ccps = struct.unpack_from("<8I", word, 76)
    ccp_text, ccp_txbx = ccps[0], ccps[6]
    total = sum(ccps[k] for k in (0, 1, 2, 4, 5, 6, 7))
    # Piece table.
    fc, lcb = pair(33)
    require(table[fc] == 2, "no Pcdt at fcClx")
    plcpcd = table[fc + 5:fc + 5 + struct.unpack_from("<I", table, fc + 1)[0]]
    n = (len(plcpcd) - 4) // 12
    cps = struct.unpack_from("<%dI" % (n + 1), plcpcd, 0)
    require(cps[-1] == total, "last CP %d, ccp sum %d" % (cps[-1], total))
    text = []
    position = None
    first_fc = None
    for k in range(n):
        value, = struct.unpack_from("<I", plcpcd, 4 * (n + 1) + 8 * k + 2)
        count = cps[k + 1] - cps[k]
        if value & 0x40000000:
            start = (value & 0x3FFFFFFF) // 2
            chunk = word[start:start + count]
            text.extend(chunk)
            end = start + count
        else:
            start = value & 0x3FFFFFFF
            chunk = word[start:start + 2 * count]
            text.extend(struct.unpack_from("<%dH" % count, chunk, 0))
            end = start + 2 * count
        require(end <= len(word), "piece %d past the stream" % k)
        require(position is None or start == position, "piece %d not after the one before" % k)
        if first_fc is None:
            first_fc = start
        position = end
    print("text", n, "pieces", cps[-1], "cps", ccp_text, "ccpText", ccp_txbx, "ccpTxbx")
    # Bin tables and their pages.
    for name, index, bx in (("chpx", 12, 1), ("papx", 13, 13)):
        fc, lcb = pair(index)
        fcs, pns = plc(table, fc, lcb, 4)
        require(fcs[0] == first_fc and fcs[-1] == position, "%s bin table does not span the text" % name)
        require(all(a <= b for a, b in zip(fcs, fcs[1:])), "%s bin FCs descend" % name)
        runs = 0
        for k, record in enumerate(pns):
            pn = struct.unpack_from("<I", record, 0)[0] & 0x3FFFFF
            require(pn * 512 + 512 <= len(word), "%s page %d past the stream" % (name, pn))
            page = word[pn * 512:pn * 512 + 512]
            crun = page[511]
            rgfc = struct.unpack_from("<%dI" % (crun + 1), page, 0)
            require(rgfc[0] == fcs[k] and rgfc[-1] == fcs[k + 1], "%s page %d FCs off its bin entry" % (name, pn))
            require(all(a <= b for a, b in zip(rgfc, rgfc[1:])), "%s page %d FCs descend" % (name, pn))
            for r in range(crun):
                offset = page[4 * (crun + 1) + bx * r] * 2
                require(offset == 0 or 4 * (crun + 1) + bx * crun <= offset < 511, "%s offset out of page" % name)
            runs += crun
        print(name, len(pns), "pages", runs, "runs")
    # Sections.
    fc, lcb = pair(6)
    cps6, seds = plc(table, fc, lcb, 12)
    require(cps6[0] == 0 and cps6[-1] == total, "sections end at %d, not %d" % (cps6[-1], total))
    for sed in seds:
        fcsepx, = struct.unpack_from("<I", sed, 2)
        require(fcsepx == 0xFFFFFFFF or fcsepx + 2 <= len(word), "SEPX past the stream")
    print("sections", len(seds))
    # Anchors and fields.
    fc, lcb = pair(40)
    cps40, spas = plc(table, fc, lcb, 26)
    for cp in cps40[:-1]:
        require(cp < ccp_text and text[cp] == 8, "anchor CP %d is not U+0008" % cp)
    print("anchors", len(spas))
    fc, lcb = pair(16)
    cps16, flds = plc(table, fc, lcb, 2)
    for cp, fld in zip(cps16, flds):
        require(text[cp] == (fld[0] & 0x1F), "field CP %d holds %04x" % (cp, text[cp]))
    print("fields", len(flds))
    # BLIPs of the picture store.
    fc, lcb = pair(50)
    blips = 0
    if lcb:
        dgg = table[fc:fc + lcb]
        end = 8 + struct.unpack_from("<I", dgg, 4)[0]
        at = 8
        while at + 8 <= end:
            ver, rectype, reclen = struct.unpack_from("<HHI", dgg, at)
            if rectype == 0xF001:
                inner = at + 8
                while inner + 8 <= at + 8 + reclen:
                    _, t, l = struct.unpack_from("<HHI", dgg, inner)
                    if t == 0xF007:
                        size, = struct.unpack_from("<I", dgg, inner + 8 + 20)
                        delay, = struct.unpack_from("<I", dgg, inner + 8 + 28)
                        require(delay + 8 <= len(word), "foDelay past the stream")
                        _, bt, bl = struct.unpack_from("<HHI", word, delay)
                        require(0xF018 <= bt <= 0xF117 and bl + 8 == size, "no BLIP of the FBSE's size at foDelay")
                        blips += 1
                    inner += 8 + l
            at += 8 + reclen
    print("blips", blips)


PPT_CONTAINER_LEAVES = (0x0FBA,)


def ppt_records(data, start, end, depth, visit):
    """Walks the records between start and end, checking container lengths."""
    offset = start
    while offset < end:
        require(offset + 8 <= end, "record header past its container at %d" % offset)
        ver_instance, rec_type, length = struct.unpack_from("<HHI", data, offset)
        body = offset + 8
        require(body + length <= end, "record 0x%04X at %d runs past its container" % (rec_type, offset))
        visit(rec_type, ver_instance, data, body, length)
        if ver_instance & 0xF == 0xF and rec_type not in PPT_CONTAINER_LEAVES:
            require(depth < 64, "containers nested too deep")
            ppt_records(data, body, body + length, depth + 1, visit)
        offset = body + length
    require(offset == end, "children do not end at their container's end")


def ppt(path):
    ole = open_strict(path)
    document = ole.openstream("PowerPoint Document").read()
    user = ole.openstream("Current User").read()
    spids = []
    fdgg = []
    fbses = []

    def visit(rec_type, ver_instance, data, body, length):
        if rec_type == 0xF00A:
            spids.append(struct.unpack_from("<I", data, body)[0])
        elif rec_type == 0xF006:
            fdgg.append(struct.unpack_from("<I", data, body)[0])
        elif rec_type == 0xF007:
            fbses.append(struct.unpack_from("<18xHIII", data, body))

    ppt_records(document, 0, len(document), 0, visit)
    print("records", len(document))
    ver_instance, rec_type, length = struct.unpack_from("<HHI", user, 0)
    require(rec_type == 0x0FF6, "no CurrentUserAtom")
    edit_offset = struct.unpack_from("<I", user, 16)[0]
    require(edit_offset + 36 == len(document), "the current user does not name the last record")
    require(struct.unpack_from("<H", document, edit_offset + 2)[0] == 0x0FF5, "no UserEditAtom")
    (last_slide, version, minor, major, last_edit, directory, doc_ref, seed,
     view) = struct.unpack_from("<IHBBIIIIH", document, edit_offset + 8)
    require(last_edit == 0, "more than one edit")
    require(struct.unpack_from("<H", document, directory + 2)[0] == 0x1772, "no PersistDirectoryAtom")
    dir_length = struct.unpack_from("<I", document, directory + 4)[0]
    position, largest, count = directory + 8, 0, 0
    while position < directory + 8 + dir_length:
        word = struct.unpack_from("<I", document, position)[0]
        first, n = word & 0xFFFFF, word >> 20
        for i in range(n):
            offset = struct.unpack_from("<I", document, position + 4 + 4 * i)[0]
            kind = struct.unpack_from("<H", document, offset + 2)[0]
            require(kind in (0x03E8, 0x03F8, 0x03EE), "persist id %d at %d is 0x%04X" % (first + i, offset, kind))
            largest, count = max(largest, first + i), count + 1
        position += 4 + 4 * n
    require(doc_ref == 1, "the document is not persist id 1")
    require(seed >= largest, "persistIdSeed %d below persist id %d" % (seed, largest))
    print("persist", count, "seed", seed)
    require(len(fdgg) == 1, "not one FDGG")
    require(not spids or fdgg[0] > max(spids), "spidMax %d not above shape id %d" % (fdgg[0], max(spids)))
    print("shapes", len(spids), "spidMax", fdgg[0])
    pictures = ole.openstream("Pictures").read() if ole.exists("Pictures") else b""
    for index, (tag, size, references, fo_delay) in enumerate(fbses):
        require(fo_delay + size <= len(pictures), "BLIP %d past the Pictures stream" % index)
        blip_type, blip_length = struct.unpack_from("<HI", pictures, fo_delay + 2)
        require(blip_length + 8 == size, "BLIP %d is not the FBSE's size" % index)
        if blip_type == 0xF01D:
            from PIL import Image
            import io
            instance = struct.unpack_from("<H", pictures, fo_delay)[0] >> 4
            skip = 17 if instance in (0x46A, 0x6E2) else 33
            image = Image.open(io.BytesIO(pictures[fo_delay + 8 + skip:fo_delay + size]))
            image.load()
            print("picture", index, image.size[0], image.size[1])
    print("pictures", len(fbses))


XLS_CELLS = (0x0201, 0x0203, 0x00FD, 0x027E, 0x00BD, 0x00BE, 0x0205, 0x0006, 0x0204, 0x00D6)


def xls_records(data):
    records = []
    at = 0
    while at + 4 <= len(data):
        rec_type, length = struct.unpack_from("<HH", data, at)
        require(at + 4 + length <= len(data), "record %04x at %d past the stream" % (rec_type, at))
        records.append((at, rec_type, data[at + 4:at + 4 + length]))
        at += 4 + length
    require(at == len(data), "%d bytes after the last record" % (len(data) - at))
    return records


def sst_strings(pieces):
    """Counts the strings of an SST record's body and its Continue bodies."""
    piece, at = 0, 8
    count = 0

    def take(n):
        nonlocal piece, at
        while n:
            require(piece < len(pieces), "SST string past its last Continue")
            step = min(n, len(pieces[piece]) - at)
            n -= step
            at += step
            if at == len(pieces[piece]) and n:
                piece, at = piece + 1, 0

    def byte():
        nonlocal piece, at
        if at == len(pieces[piece]):
            piece, at = piece + 1, 0
        require(piece < len(pieces), "SST string past its last Continue")
        at += 1
        return pieces[piece][at - 1]

    while True:
        if at == len(pieces[piece]):
            if piece + 1 == len(pieces):
                break
            piece, at = piece + 1, 0
        cch = byte() | byte() << 8
        flags = byte()
        runs = (byte() | byte() << 8) if flags & 0x08 else 0
        ext = 0
        if flags & 0x04:
            ext = byte() | byte() << 8 | byte() << 16 | byte() << 24
        left = cch
        wide = flags & 0x01
        while left:
            if at == len(pieces[piece]):
                piece, at = piece + 1, 0
                require(piece < len(pieces), "SST characters past its last Continue")
                wide = byte() & 0x01
            n = min(left, (len(pieces[piece]) - at) // (2 if wide else 1))
            require(n > 0, "SST character split across records")
            at += n * (2 if wide else 1)
            left -= n
        take(4 * runs + ext)
        count += 1
    return count


def xls(path):
    ole = open_strict(path)
    data = ole.openstream("Workbook").read()
    records = xls_records(data)
    at_index = {rec[0]: i for i, rec in enumerate(records)}
    substreams = []
    open_bof = None
    for i, (at, rec_type, body) in enumerate(records):
        if rec_type == 0x0809:
            require(open_bof is None, "BOF at %d inside a substream" % at)
            open_bof = i
        elif rec_type == 0x000A:
            require(open_bof is not None, "EOF at %d without a BOF" % at)
            substreams.append((open_bof, i))
            open_bof = None
        else:
            require(open_bof is not None, "record %04x at %d outside a substream" % (rec_type, at))
    require(open_bof is None, "the last substream has no EOF")
    require(substreams and struct.unpack_from("<H", records[substreams[0][0]][2], 2)[0] == 0x0005,
            "the first substream is not the workbook globals")
    globals_first, globals_last = substreams[0]
    sheets = [struct.unpack_from("<I", body, 0)[0] for _, t, body in records[globals_first:globals_last]
              if t == 0x0085]
    worksheets = [records[first][0] for first, _ in substreams[1:]]
    require(sheets == worksheets, "lbPlyPos %s, worksheet BOFs at %s" % (sheets, worksheets))
    for first, _ in substreams[1:]:
        require(struct.unpack_from("<H", records[first][2], 2)[0] == 0x0010, "a sheet BOF of another kind")
    sst = [i for i in range(globals_first, globals_last) if records[i][1] == 0x00FC]
    require(len(sst) == 1, "%d SST records" % len(sst))
    pieces = [records[sst[0]][2]]
    k = sst[0] + 1
    while records[k][1] == 0x003C:
        pieces.append(records[k][2])
        k += 1
    total, unique = struct.unpack_from("<II", pieces[0], 0)
    strings = sst_strings(pieces)
    require(strings == unique, "SST holds %d strings, cstUnique %d" % (strings, unique))
    labels = 0
    print("globals", globals_last - globals_first + 1, "records", len(sheets), "sheets")
    for number, (first, last) in enumerate(substreams[1:]):
        dbcells = [i for i in range(first, last) if records[i][1] == 0x00D7]
        indexes = [i for i in range(first, last) if records[i][1] == 0x020B]
        for i in indexes:
            body = records[i][2]
            pointers = struct.unpack_from("<%dI" % ((len(body) - 16) // 4), body, 16)
            require(not pointers or list(pointers) == [records[d][0] for d in dbcells],
                    "Index rgibRw %s, DBCells at %s" % (list(pointers), [records[d][0] for d in dbcells]))
        rows = 0
        for d in dbcells:
            at, _, body = records[d]
            rtrw, = struct.unpack_from("<I", body, 0)
            first_row = at_index.get(at - rtrw)
            require(first_row is not None and records[first_row][1] == 0x0208,
                    "DBCell at %d: dbRtrw %d is not on a Row" % (at, rtrw))
            block = []
            i = first_row
            while records[i][1] == 0x0208:
                block.append(struct.unpack_from("<H", records[i][2], 0)[0])
                i += 1
            offsets = struct.unpack_from("<%dH" % ((len(body) - 4) // 2), body, 4)
            require(len(offsets) == len(block), "DBCell at %d: %d offsets for %d rows" % (at, len(offsets), len(block)))
            cells = {}
            for j in range(i, d):
                rec_at, rec_type, rec_body = records[j]
                if rec_type in XLS_CELLS:
                    rw, = struct.unpack_from("<H", rec_body, 0)
                    cells.setdefault(rw, rec_at)
            position = records[first_row + 1][0]
            for row, offset in zip(block, offsets):
                position += offset
                if row in cells:
                    require(position == cells[row], "DBCell at %d: row %d's cells at %d, rgdb points at %d"
                            % (at, row, cells[row], position))
            rows += len(block)
        for i in range(first, last):
            if records[i][1] == 0x00FD:
                labels += 1
                isst, = struct.unpack_from("<I", records[i][2], 6)
                require(isst < unique, "LabelSst isst %d of %d strings" % (isst, unique))
        print("sheet", number + 1, last - first + 1, "records", rows, "rows", len(dbcells), "dbcells",
              len(indexes), "indexes")
    require(labels == total, "SST cstTotal %d, %d LabelSst records" % (total, labels))
    print("sst", unique, "unique", total, "total", len(pieces) - 1, "continues")


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "list":
        list_file(path)
    elif command == "grpprls":
        grpprls(path)
    elif command == "pairs":
        pairs(path)
    elif command == "story":
        story(path)
    elif command == "ppt":
        ppt(path)
    elif command == "xls":
        xls(path)
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main()
