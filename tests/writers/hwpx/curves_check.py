"""Checks every hp:curve of an HWPX package: it has a size; segments are
LINE or CURVE; each run of CURVE segments is a whole number of cubics
(three each); consecutive segments join; the path's points (not the
control points) lie inside the curve's size; the line end cap, when
written, is an OWPML token; the curve is placed on the paper. Prints "curves N segments M";
exit 1 on a problem."""

import sys
import zipfile

from lxml import etree

HP = "http://www.hancom.co.kr/hwpml/2011/paragraph"


def hp(name):
    return "{%s}%s" % (HP, name)


def main(path):
    with zipfile.ZipFile(path) as package:
        root = etree.fromstring(package.read("Contents/section0.xml"))
    problems = []
    curves = root.iter(hp("curve"))
    count = 0
    segments = 0
    for curve in curves:
        count += 1
        size = curve.find(hp("sz"))
        if size is None:
            problems.append("curve %d: no hp:sz" % count)
            continue
        width = int(size.get("width"))
        height = int(size.get("height"))
        # Strokes and rounding may reach a little past the box.
        slack = max(width, height) // 50 + 50
        run = 0
        previous = None
        previous_end = None
        for line in curve.iter(hp("lineShape")):
            if line.get("endCap") not in (None, "ROUND", "FLAT"):
                problems.append("curve %d: endCap %r" % (count, line.get("endCap")))
        for seg in curve.iter(hp("seg")):
            segments += 1
            kind = seg.get("type")
            if kind not in ("LINE", "CURVE"):
                problems.append("curve %d: seg type %r" % (count, kind))
            x1, y1, x2, y2 = (int(seg.get(n)) for n in ("x1", "y1", "x2", "y2"))
            if previous is not None and previous != (x1, y1):
                problems.append("curve %d: segment does not start where the last ended" % count)
            previous = (x2, y2)
            if kind == "CURVE":
                run += 1
            ends = [(x2, y2)] if kind == "LINE" or run % 3 == 0 else []
            if previous_end is None:
                ends.append((x1, y1))
            previous_end = (x2, y2)
            # Control points may lie outside; the path's own points may not.
            for x, y in ends:
                if not (-slack <= x <= width + slack and -slack <= y <= height + slack):
                    problems.append("curve %d: point %d,%d outside %dx%d" % (count, x, y, width, height))
            if kind != "CURVE":
                if run % 3:
                    problems.append("curve %d: %d CURVE segments in a row" % (count, run))
                run = 0
        if run % 3:
            problems.append("curve %d: %d CURVE segments at the end" % (count, run))
        pos = curve.find(hp("pos"))
        if pos.get("vertRelTo") != "PAPER" or pos.get("horzRelTo") != "PAPER":
            problems.append("curve %d: not placed on the paper" % count)
    print("curves %d segments %d" % (count, segments))
    for text in problems[:20]:
        print(text)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
