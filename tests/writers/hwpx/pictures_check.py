#!/usr/bin/python3
"""The pictures of an HWPX package, for the tests:

  pictures_check.py FILE.hwpx

Every hp:pic's binaryItemIDRef names one manifest item whose file exists
and decodes in python3-pil at the pixel size the picture was handed
(hp:imgClip right and bottom / 75); every BinData file has one picture.
Prints "pictures N", then one line per problem; exits 1 on a problem.
"""

import io
import sys
import zipfile

from lxml import etree
from PIL import Image

HP = "{http://www.hancom.co.kr/hwpml/2011/paragraph}"
HC = "{http://www.hancom.co.kr/hwpml/2011/core}"
OPF = "{http://www.idpf.org/2007/opf/}"

problems = []
with zipfile.ZipFile(sys.argv[1]) as package:
    names = set(package.namelist())
    section = etree.fromstring(package.read("Contents/section0.xml"))
    content = etree.fromstring(package.read("Contents/content.hpf"))
    items = {item.get("id"): item.get("href") for item in content.iter(OPF + "item")}
    pictures = list(section.iter(HP + "pic"))
    used = []
    for pic in pictures:
        ref = pic.find(HC + "img").get("binaryItemIDRef")
        href = items.get(ref)
        if href is None or href not in names:
            problems.append("%s: no manifest item or file" % ref)
            continue
        used.append(href)
        clip = pic.find(HP + "imgClip")
        size = (int(clip.get("right")) // 75, int(clip.get("bottom")) // 75)
        try:
            image = Image.open(io.BytesIO(package.read(href)))
            image.load()
            if image.size != size:
                problems.append("%s: %dx%d, handed %dx%d" % (href, image.size[0], image.size[1], size[0], size[1]))
        except Exception as error:
            problems.append("%s: %s" % (href, error))
    files = [n for n in names if n.startswith("BinData/") and not n.endswith("/")]
    if sorted(used) != sorted(files) or len(set(used)) != len(used):
        problems.append("BinData files %s, pictures %s" % (sorted(files), sorted(used)))
print("pictures %d" % len(pictures))
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
