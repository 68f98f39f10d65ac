"""Scans of table pages and the cells their conversions keep.

scan_table_check.py scan SOURCE.pdf OUT.pdf
    page 1 of SOURCE rendered by pdftoppm at 300 dpi in gray, written as a
    PDF holding only that image.
scan_table_check.py cells SOURCE.pdf CONVERTED HEADING...
    the cells of the tables under each HEADING on page 1 of SOURCE (as
    pdftotext -layout lays them out: cells two blanks or more apart, down
    to the next empty line) against CONVERTED (.docx or .xlsx). Prints
    "cells N ordered K alone A": K cells are found in the converted text in
    the source's order, A are a whole paragraph (docx) or a whole cell
    (xlsx) of their own.
"""
import re
import subprocess
import sys
import tempfile
import zlib


def scan(source, out):
    with tempfile.TemporaryDirectory() as folder:
        stem = folder + '/page'
        subprocess.run(['pdftoppm', '-r', '300', '-gray', '-f', '1', '-l', '1', '-singlefile', source, stem],
                       check=True)
        data = open(stem + '.pgm', 'rb').read()
    fields = re.match(rb'P5\s+(\d+)\s+(\d+)\s+(\d+)\s', data)
    width, height = int(fields.group(1)), int(fields.group(2))
    pixels = zlib.compress(data[fields.end():fields.end() + width * height])
    w, h = width * 72.0 / 300, height * 72.0 / 300
    content = b'q %.3f 0 0 %.3f 0 0 cm /Im0 Do Q' % (w, h)
    objects = [
        b'<< /Type /Catalog /Pages 2 0 R >>',
        b'<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
        b'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.3f %.3f] /Resources << /XObject << /Im0 4 0 R >> >> '
        b'/Contents 5 0 R >>' % (w, h),
        b'<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray /BitsPerComponent 8 '
        b'/Filter /FlateDecode /Length %d >>\nstream\n' % (width, height, len(pixels)) + pixels + b'\nendstream',
        b'<< /Length %d >>\nstream\n' % len(content) + content + b'\nendstream',
    ]
    pdf = bytearray(b'%PDF-1.4\n')
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(pdf))
        pdf += b'%d 0 obj\n' % number + body + b'\nendobj\n'
    xref = len(pdf)
    pdf += b'xref\n0 %d\n0000000000 65535 f \n' % (len(objects) + 1)
    for offset in offsets:
        pdf += b'%010d 00000 n \n' % offset
    pdf += b'trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(objects) + 1, xref)
    open(out, 'wb').write(pdf)


def reference_cells(source, headings):
    text = subprocess.run(['pdftotext', '-layout', '-f', '1', '-l', '1', source, '-'], capture_output=True,
                          text=True, check=True).stdout
    cells, current = [], None
    for line in text.splitlines():
        stripped = line.strip()
        if stripped in headings:
            current = []
            cells.append(current)
        elif not stripped:
            current = None
        elif current is not None:
            current.extend(re.split(r'\s{2,}', stripped))
    return cells


def units(converted):
    """The paragraphs (docx) or cells (xlsx) of the file in order, each
    with its white space collapsed; xlsx numbers lose their commas."""
    if converted.endswith('.docx'):
        import docx
        body = docx.Document(converted).element.body
        return [' '.join(''.join(t.text or '' for t in p.iter() if t.tag.endswith('}t')).split())
                for p in body.iter() if p.tag.endswith('}p')]
    import openpyxl
    found = []
    for sheet in openpyxl.load_workbook(converted).worksheets:
        for row in sheet.iter_rows(values_only=True):
            found.extend(' '.join(str(v).split()) for v in row if v is not None)
    return found


def cells(source, converted, headings):
    numbers = converted.endswith('.xlsx')
    norm = (lambda t: t.replace(',', '')) if numbers else (lambda t: t)
    found = [norm(u) for u in units(converted)]
    tokens = ' '.join(found).split()
    total = ordered = alone = 0
    for table in reference_cells(source, headings):
        at = 0
        for cell in table:
            total += 1
            want = norm(cell).split()
            alone += ' '.join(want) in found
            for k in range(at, len(tokens) - len(want) + 1):
                if tokens[k:k + len(want)] == want:
                    ordered += 1
                    at = k + len(want)
                    break
    print('cells %d ordered %d alone %d' % (total, ordered, alone))


if __name__ == '__main__':
    if sys.argv[1] == 'scan':
        scan(sys.argv[2], sys.argv[3])
    else:
        cells(sys.argv[2], sys.argv[3], set(sys.argv[4:]))
