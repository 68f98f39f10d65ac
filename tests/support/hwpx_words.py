#!/usr/bin/python3
"""Text and pictures of an HWPX package against what poppler-utils read,
for the HWPX writer's tests:

  hwpx_words.py FILE.hwpx BBOX.html IMAGES.list

Prints one line "f1 F lines L paragraphs P boxed B pictures N" where F is
the bag-of-words F1 of every hp:t of the section against the words of
`pdftotext -bbox-layout` (NFKC, U+00A0 a space, each CJK character a
token), L the number of text lines of BBOX.html, P the paragraphs with text
outside text boxes and B those inside them. Then one line per problem with
the BinData files: a file python3-pil cannot decode, a size not listed by
`pdfimages -list`, a file without exactly one manifest item.
"""

import collections
import io
import sys
import zipfile

from lxml import etree
from PIL import Image

# Shared with the other writers' checks; no bytecode is left in the
# source tree.
sys.dont_write_bytecode = True
from cjk_words import tokens  # noqa: E402

HP = "{http://www.hancom.co.kr/hwpml/2011/paragraph}"
OPF = "{http://www.idpf.org/2007/opf/}"
XHTML = "{http://www.w3.org/1999/xhtml}"


def paragraph_text(p):
    return "".join(t.xpath("string()") for t in p.iter(HP + "t"))


def main():
    package, bbox, image_list = sys.argv[1:4]
    zf = zipfile.ZipFile(package)
    section = etree.fromstring(zf.read("Contents/section0.xml"))
    got = collections.Counter()
    top = boxed = 0
    for p in section.iter(HP + "p"):
        inside = any(a.tag == HP + "drawText" for a in p.iterancestors())
        direct = "".join(t.xpath("string()") for t in p.findall("./" + HP + "run/" + HP + "t"))
        if direct.strip():
            if inside:
                boxed += 1
            else:
                top += 1
        got.update(tokens(direct))
    # pdftotext writes control characters of the PDF as they are, which
    # XML does not allow: read the file leniently.
    html = etree.parse(bbox, etree.XMLParser(recover=True))
    want = collections.Counter()
    lines = 0
    for line in html.iter(XHTML + "line"):
        lines += 1
        for word in line.iter(XHTML + "word"):
            want.update(tokens(word.text or ""))
    common = sum((got & want).values())
    precision = common / max(1, sum(got.values()))
    recall = common / max(1, sum(want.values()))
    f1 = 1.0 if not got and not want else (0 if common == 0 else 2 * precision * recall / (precision + recall))
    names = [n for n in zf.namelist() if n.startswith("BinData/") and not n.endswith("/")]
    print("f1 %.4f lines %d paragraphs %d boxed %d pictures %d" % (f1, lines, top, boxed, len(names)))

    sizes = collections.Counter()
    with open(image_list) as f:
        for row in f.read().splitlines()[2:]:
            fields = row.split()
            if len(fields) >= 5:
                sizes[(int(fields[3]), int(fields[4]))] += 1
    content = etree.fromstring(zf.read("Contents/content.hpf"))
    hrefs = collections.Counter(item.get("href") for item in content.iter(OPF + "item"))
    for name in names:
        try:
            with Image.open(io.BytesIO(zf.read(name))) as image:
                image.load()
                size = image.size
        except Exception as error:  # noqa: BLE001 - any decoding failure is the finding
            print("%s: does not decode: %s" % (name, error))
            continue
        if sizes[size] <= 0:
            print("%s: size %dx%d not listed by pdfimages" % (name, size[0], size[1]))
        sizes[size] -= 1
        if hrefs[name] != 1:
            print("%s: %d manifest items" % (name, hrefs[name]))


if __name__ == "__main__":
    main()
