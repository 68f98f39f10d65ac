"""Checks the pages and the document properties of an HWPX package against
its source PDF: the section's pages (a paragraph whose first run holds
hp:secPr, or one with pageBreak="1", starts a page) are as many as the
source's pages 1..LAST (all pages when LAST is 0), each page's hp:pagePr
size in HWPUNIT (1/100 point) is the source page's within 1 point, and
content.hpf carries the source's Title and Author (pdfinfo) and no
author the source lacks. Prints "pages N"; exit 1 on a problem.

Usage: pages_check.py PDF HWPX LAST"""

import re
import subprocess
import sys
import zipfile
from xml.sax.saxutils import unescape

from lxml import etree

HP = "http://www.hancom.co.kr/hwpml/2011/paragraph"


def hp(name):
    return "{%s}%s" % (HP, name)


def source(pdf, last):
    arguments = ["pdfinfo", "-enc", "UTF-8", "-f", "1", "-l", str(last if last > 0 else 99999), pdf]
    info = subprocess.run(arguments, capture_output=True, text=True, check=True).stdout
    sizes = [(float(m.group(1)), float(m.group(2)))
             for m in re.finditer(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info, re.M)]
    rotations = [int(m.group(1)) for m in re.finditer(r"^Page\s+\d+ rot:\s+(\d+)", info, re.M)]
    sizes = [(h, w) if i < len(rotations) and rotations[i] % 180 == 90 else (w, h) for i, (w, h) in enumerate(sizes)]
    fields = {}
    for key in ("Title", "Author"):
        m = re.search(r"^%s:[ \t]*(.*)$" % key, info, re.M)
        fields[key] = m.group(1).strip() if m else ""
    return sizes, fields


def pages(root):
    found = []
    size = None
    for paragraph in root.iter(hp("p")):
        if paragraph.getparent().tag != root.tag:
            continue
        run = paragraph.find(hp("run"))
        properties = run.find(hp("secPr")) if run is not None else None
        if properties is not None:
            page = properties.find(hp("pagePr"))
            size = (int(page.get("width")) / 100.0, int(page.get("height")) / 100.0)
            found.append(size)
        elif paragraph.get("pageBreak") == "1":
            found.append(size)
    return found


def main(pdf, path, last):
    expected, fields = source(pdf, last)
    with zipfile.ZipFile(path) as package:
        root = etree.fromstring(package.read("Contents/section0.xml"))
        content = package.read("Contents/content.hpf").decode("utf-8")
    problems = []
    written = pages(root)
    if len(written) != len(expected):
        problems.append("%d pages for %d source pages" % (len(written), len(expected)))
    for number, (got, want) in enumerate(zip(written, expected), 1):
        if got is None or abs(got[0] - want[0]) > 1 or abs(got[1] - want[1]) > 1:
            problems.append("page %d: %s for %s" % (number, got, want))
    title = re.search(r"<opf:title>(.*?)</opf:title>", content, re.S)
    title = unescape(title.group(1), {"&quot;": '"'}) if title else ""
    # The author stands in the creator entry's content, or, where the
    # content names the value's type ("text"), in the entry itself.
    author = re.search(r'<opf:meta name="creator" content="([^"]*)"\s*(?:/>|>(.*?)</opf:meta>)', content, re.S)
    if not author:
        author = ""
    elif author.group(1) == "text":
        author = unescape(author.group(2) or "", {"&quot;": '"'})
    else:
        author = unescape(author.group(1), {"&quot;": '"'})
    if title != fields["Title"]:
        problems.append("title %r for %r" % (title, fields["Title"]))
    if author != fields["Author"]:
        problems.append("author %r for %r" % (author, fields["Author"]))
    for problem in problems:
        print(problem)
    print("pages %d" % len(written))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
