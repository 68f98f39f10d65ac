#!/usr/bin/python3
"""Checks a Pages '09 XML package written from a PDF, for the Pages
writer's tests:

  pages_check.py FILE.pages INPUT.pdf [LAST]
  pages_check.py FILE.pages - PAGES
  pages_check.py --pages2text FILE.pages INPUT.pdf [LAST]

LAST is the last page converted (all pages when left out); with "-" for
the PDF the package holds PAGES pages and the checks that need the PDF
(words, print size) are left out. Prints one line
"f1 F pages N" where F is the bag-of-words F1 of the text of every sf:p
against `pdftotext` of the same pages (NFKC, U+00A0 a space, each CJK
character a token), then one line per problem:

- index.xml is not sl:document with the four pinned namespaces and
  sl:version "92008102400", or does not end with "</sl:document>";
- the page groups are not sl:page 1..N (N from `qpdf --show-npages`, or
  LAST), or the body has not N sections, every one but the last ending in
  sf:sectbr and the last in sf:br;
- an sfa:IDREF, sf:style, sf:parent-ident or sf:layoutstyle names no
  style;
- an sf:data path is missing from the archive or does not decode in
  python3-pil;
- the print size is not the largest page width x the largest page height
  of `pdfinfo` (rotated pages turned), within 0.5 pt;
- an archive entry other than index.xml and the pictures.

Exits 1 when there is a problem. With --pages2text only the F1 line is
printed, for the words `pages2text` (libetonyek-tools) reads from the
package.
"""

import collections
import io
import re
import subprocess
import sys
import zipfile

from lxml import etree
from PIL import Image

# Shared with the other writers' checks; no bytecode is left in the
# source tree.
sys.dont_write_bytecode = True
from cjk_words import tokens  # noqa: E402

NS = {
    "sl": "http://developer.apple.com/namespaces/sl",
    "sf": "http://developer.apple.com/namespaces/sf",
    "sfa": "http://developer.apple.com/namespaces/sfa",
    "xsi": "http://www.w3.org/2001/XMLSchema-instance",
}
SL = "{%s}" % NS["sl"]
SF = "{%s}" % NS["sf"]
SFA = "{%s}" % NS["sfa"]


def f1(expected, found):
    a = collections.Counter(expected)
    b = collections.Counter(found)
    common = sum((a & b).values())
    if not a and not b:
        return 1.0
    if common == 0:
        return 0.0
    precision = common / sum(b.values())
    recall = common / sum(a.values())
    return 2 * precision * recall / (precision + recall)


def run(argv):
    return subprocess.run(argv, capture_output=True, text=True, errors="replace").stdout


def page_sizes(pdf, last):
    args = ["pdfinfo", "-f", "1", "-l", str(last), pdf]
    sizes = {}
    rotations = {}
    for line in run(args).splitlines():
        m = re.match(r"Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+)", line)
        if m:
            sizes[int(m.group(1))] = (float(m.group(2)), float(m.group(3)))
        m = re.match(r"Page\s+(\d+) rot:\s+(\d+)", line)
        if m:
            rotations[int(m.group(1))] = int(m.group(2))
    width = height = 0.0
    for page, (w, h) in sizes.items():
        if rotations.get(page, 0) % 180 == 90:
            w, h = h, w
        width = max(width, w)
        height = max(height, h)
    return width, height


def box_place(shape):
    position = shape.find("sf:geometry/sf:position", NS)
    size = shape.find("sf:geometry/sf:size", NS)
    if position is None or size is None:
        return None
    return (float(position.get(SFA + "x")), float(position.get(SFA + "y")),
            float(size.get(SFA + "w")), float(size.get(SFA + "h")))


def join_lines(lines):
    """Lines of one text box, a blank between them, except that a word
    hyphenated at a line end goes on in the next line, as pdftotext reads
    it."""
    out = ""
    for line in lines:
        stripped = out.rstrip()
        if stripped.endswith("-") and stripped[-2:-1].isalpha() and line.lstrip()[:1].islower():
            out = stripped[:-1] + line.lstrip()
        else:
            out = out + " " + line if out else line
    return out


def page_text(root):
    """The text of every sf:p, text box after text box. A box that goes on
    where the one before it ends (the next piece of the same line) joins
    it without a blank, and so does a line after one ending in a hyphen
    within a word; any other box starts a new word."""
    text = []
    for group in root.findall("sl:drawables/sl:page-group", NS):
        previous = None
        for shape in group.findall("sf:drawable-shape", NS):
            paragraphs = shape.findall(".//sf:text-body/sf:p", NS)
            if not paragraphs:
                continue
            body = join_lines("".join(p.itertext()) for p in paragraphs)
            place = box_place(shape)
            joined = (previous is not None and place is not None and abs(place[1] - previous[1]) < 1.0
                      and abs(place[0] - (previous[0] + previous[2])) < 1.0)
            # A word hyphenated at a line end goes on in the next line, as
            # pdftotext reads it.
            hyphenated = text and text[-1].endswith("-") and text[-1][-2:-1].isalpha()
            if hyphenated and body[:1].islower():
                text[-1] = text[-1][:-1]
                joined = True
            text.append(body if joined else " " + body)
            previous = place
        text.append(" ")
    # Paragraphs outside text boxes: those of table cells.
    for p in root.iter(SF + "p"):
        if p.xpath("ancestor::sf:drawable-shape", namespaces=NS):
            continue
        text.append(" " + "".join(p.itertext()))
    return "".join(text)


def pages2text_f1(argv):
    package, pdf = argv[0], argv[1]
    pages = int(argv[2]) if len(argv) > 2 else int(run(["qpdf", "--show-npages", pdf]).strip() or 0)
    found = tokens(run(["pages2text", package]))
    expected = tokens(run(["pdftotext", "-f", "1", "-l", str(max(pages, 1)), pdf, "-"]))
    print("f1 %.4f pages %d" % (f1(expected, found), pages))
    return 0


def main():
    if sys.argv[1] == "--pages2text":
        return pages2text_f1(sys.argv[2:])
    package, pdf = sys.argv[1], sys.argv[2]
    if pdf == "-":
        pages = int(sys.argv[3])
    else:
        pages = int(run(["qpdf", "--show-npages", pdf]).strip() or 0)
        if len(sys.argv) > 3:
            pages = min(pages, int(sys.argv[3]))
    problems = []
    archive = zipfile.ZipFile(package)
    names = archive.namelist()
    raw = archive.read("index.xml")
    if not raw.endswith(b"</sl:document>"):
        problems.append("index.xml does not end with </sl:document>")
    root = etree.fromstring(raw)
    if root.tag != SL + "document":
        problems.append("root is %s" % root.tag)
    for prefix, uri in NS.items():
        if root.nsmap.get(prefix) != uri:
            problems.append("namespace %s is %r" % (prefix, root.nsmap.get(prefix)))
    if root.get(SL + "version") != "92008102400":
        problems.append("sl:version is %r" % root.get(SL + "version"))

    groups = root.findall("sl:drawables/sl:page-group", NS)
    numbers = [g.get(SL + "page") for g in groups]
    if numbers != [str(n) for n in range(1, pages + 1)]:
        problems.append("page groups %s for %d pages" % (",".join(numbers[:10]), pages))
    body = root.find("sf:text-storage[@sf:kind='body']/sf:text-body", NS)
    sections = body.findall("sf:section", NS) if body is not None else []
    if len(sections) != pages:
        problems.append("%d body sections for %d pages" % (len(sections), pages))
    for index, section in enumerate(sections):
        want = "br" if index == len(sections) - 1 else "sectbr"
        if section.find("sf:layout/sf:p/sf:" + want, NS) is None:
            problems.append("section %d does not end in sf:%s" % (index + 1, want))
            break

    ids = set()
    idents = set()
    for element in root.iter():
        if element.get(SFA + "ID"):
            ids.add(element.get(SFA + "ID"))
        if element.get(SF + "ident"):
            idents.add(element.get(SF + "ident"))
    styles = ids | idents
    unresolved = set()
    for element in root.iter():
        ref = element.get(SFA + "IDREF")
        if ref is not None and ref not in ids:
            unresolved.add(ref)
        for attribute in ("style", "parent-ident", "layoutstyle"):
            value = element.get(SF + attribute)
            if value is not None and value not in styles:
                unresolved.add(value)
    for ref in sorted(unresolved)[:10]:
        problems.append("unresolved reference %s" % ref)

    pictures = set()
    for data in root.iter(SF + "data"):
        path = data.get(SF + "path")
        pictures.add(path)
        if path not in names:
            problems.append("missing picture %s" % path)
            continue
        try:
            Image.open(io.BytesIO(archive.read(path))).load()
        except Exception as error:  # noqa: BLE001
            problems.append("picture %s does not decode: %s" % (path, error))
    for name in names:
        if name != "index.xml" and not re.fullmatch(r"picture-\d+\.jpg", name):
            problems.append("unexpected entry %s" % name)

    info = root.find("sl:slprint-info", NS)
    if info is None:
        problems.append("no sl:slprint-info")
    elif pages > 0 and pdf != "-":
        width, height = page_sizes(pdf, pages)
        got = (float(info.get(SL + "page-width")), float(info.get(SL + "page-height")))
        if abs(got[0] - width) > 0.5 or abs(got[1] - height) > 0.5:
            problems.append("print size %.2f x %.2f, pages %.2f x %.2f" % (got + (width, height)))

    words = tokens(page_text(root))
    if pdf == "-":
        print("f1 - pages %d" % pages)
    else:
        expected = tokens(run(["pdftotext", "-f", "1", "-l", str(max(pages, 1)), pdf, "-"]))
        print("f1 %.4f pages %d" % (f1(expected, words), pages))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
