#!/usr/bin/python3
"""The preview of an HWPX package against its section, for the tests:

  preview_check.py FILE.hwpx

Prints the first difference between the non-empty lines of
Preview/PrvText.txt and the non-empty texts of the section's paragraphs in
document order (each paragraph's hp:t texts joined, a cell's paragraphs
where the cell stands), and exits 1; exits 0 silently when they are equal.
"""

import sys
import zipfile

from lxml import etree

HP = "{http://www.hancom.co.kr/hwpml/2011/paragraph}"

with zipfile.ZipFile(sys.argv[1]) as package:
    preview = package.read("Preview/PrvText.txt").decode("utf-8")
    section = etree.fromstring(package.read("Contents/section0.xml"))

texts = []
for p in section.iter(HP + "p"):
    text = "".join(t.text or "" for run in p.findall(HP + "run") for t in run.findall(HP + "t"))
    if text.strip():
        texts.append(text)
lines = [line for line in preview.split("\n") if line.strip()]
# The preview keeps characters XML cannot carry; the section drops them.
lines = ["".join(ch for ch in line if ch in "\t\n\r" or ord(ch) >= 0x20) for line in lines]
for i, (line, text) in enumerate(zip(lines, texts)):
    if line != text:
        print("line %d: preview %r, section %r" % (i + 1, line[:80], text[:80]))
        sys.exit(1)
if len(lines) != len(texts):
    print("preview %d lines, section %d paragraphs with text" % (len(lines), len(texts)))
    sys.exit(1)
