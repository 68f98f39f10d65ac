#!/usr/bin/env python3
"""Writes the hostile-size PDFs of hostile_sizes_bench.sh into FOLDER:

  glyphs.pdf    one page showing a million glyphs
  paths.pdf     one page stroking a path of a million segments
  image.pdf     one page drawing a 100000 x 100000 grey image (its data a
                Flate stream of zeros, cut short after 1 GiB)
  forms.pdf     one page whose form draws a form, 10000 levels deep
  zeros.pdf     one page whose content is 1 GiB of zeros after Flate

Each file is small on disk; the sizes appear only when a reader expands it.

  hostile_pdfs.py FOLDER
"""

import os
import sys
import zlib

GIB = 1 << 30


def deflate_zeros(count):
    """A zlib stream of `count` zero bytes, made a block at a time."""
    packer = zlib.compressobj(9)
    block = bytes(1 << 20)
    parts = []
    left = count
    while left > 0:
        take = min(left, len(block))
        parts.append(packer.compress(block[:take]))
        left -= take
    parts.append(packer.flush())
    return b"".join(parts)


def write_pdf(path, objects):
    """`objects`: the bodies of objects 1.. (bytes), with 1 the catalogue."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def stream(dictionary, data, flate=True):
    if flate:
        data_bytes = data if isinstance(data, (bytes, bytearray)) and dictionary.startswith(b"!") else zlib.compress(data, 9)
        entries = dictionary.lstrip(b"!") + b" /Filter /FlateDecode"
    else:
        data_bytes = data
        entries = dictionary
    return b"<< " + entries + b" /Length %d >>\nstream\n" % len(data_bytes) + data_bytes + b"\nendstream"


def page_objects(content, resources=b"<< >>", extra=()):
    return [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources + b" /Contents 4 0 R >>",
        content,
        *extra,
    ]


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    font = b"<< /Font << /F1 5 0 R >> >>"
    helvetica = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"

    # A million glyphs: 1000 lines of 1000 characters at 0.5 pt.
    line = b"(" + b"abcdefghij" * 100 + b") Tj 0 -0.7 Td\n"
    glyphs = b"BT /F1 0.5 Tf 10 780 Td\n" + line * 1000 + b"ET\n"
    write_pdf(os.path.join(folder, "glyphs.pdf"), page_objects(stream(b"", glyphs), font, [helvetica]))

    # A million path segments in one stroked path.
    segments = bytearray(b"0.1 w 10 10 m\n")
    for i in range(1000000):
        segments += b"%d %d l\n" % (10 + (i * 7) % 590, 10 + (i * 13) % 770)
    segments += b"S\n"
    write_pdf(os.path.join(folder, "paths.pdf"), page_objects(stream(b"", bytes(segments))))

    # A 100000 x 100000 grey image whose data stops after 1 GiB.
    image = stream(b"!/Type /XObject /Subtype /Image /Width 100000 /Height 100000 /ColorSpace /DeviceGray "
                   b"/BitsPerComponent 8", deflate_zeros(GIB))
    write_pdf(os.path.join(folder, "image.pdf"),
              page_objects(stream(b"", b"q 600 0 0 780 6 6 cm /Im0 Do Q\n"), b"<< /XObject << /Im0 5 0 R >> >>",
                           [image]))

    # Forms 10000 levels deep: form n draws form n + 1.
    depth = 10000
    forms = []
    for level in range(depth):
        number = 5 + level
        if level + 1 < depth:
            body = b"0.5 0 0 0.5 1 1 cm /Fm Do\n"
            resources = b"<< /XObject << /Fm %d 0 R >> >>" % (number + 1)
        else:
            body = b"0 0 100 100 re f\n"
            resources = b"<< >>"
        forms.append(b"<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources " + resources +
                     b" /Length %d >>\nstream\n" % len(body) + body + b"\nendstream")
    write_pdf(os.path.join(folder, "forms.pdf"),
              page_objects(stream(b"", b"/Fm Do\n"), b"<< /XObject << /Fm 5 0 R >> >>", forms))

    # A content stream of 1 GiB of zeros after Flate.
    write_pdf(os.path.join(folder, "zeros.pdf"), page_objects(stream(b"!", deflate_zeros(GIB))))


if __name__ == "__main__":
    main()
