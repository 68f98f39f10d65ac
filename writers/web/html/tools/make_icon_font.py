#!/usr/bin/python3
"""Builds the viewer's icon font "icomoon" (TrueType, WOFF, SVG and, with
mkeot, Embedded OpenType) from glyphs of Debian's Material Icons font
(fonts-material-design-icons-iconfont, Apache-2.0) and two glyphs drawn
here. Needs python3-fontforge and eot-utils. Run by hand; its output is
checked in under ../assets/style/fonts.

    /usr/bin/python3 make_icon_font.py [OUTPUT_FOLDER]
"""

import os
import subprocess
import sys

import fontforge

SOURCE = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"

# Glyphs taken from the Material Icons font, by name and code point.
COPIED = [
    ("play_arrow", 0xE037),
    ("skip_next", 0xE044),
    ("skip_previous", 0xE045),
    ("attach_file", 0xE226),
    ("format_align_center", 0xE234),
    ("format_align_justify", 0xE235),
    ("format_align_left", 0xE236),
    ("format_align_right", 0xE237),
    ("zoom_out_map", 0xE56B),
    ("list", 0xE896),
    ("print", 0xE8AD),
    ("turned_in", 0xE8E6),
    ("turned_in_not", 0xE8E7),
    ("zoom_in", 0xE8FF),
    ("zoom_out", 0xE900),
]


def contour(pen, points):
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def draw_page(glyph, em, lines):
    """A sheet with a folded top-right corner, outlined; with `lines`, three
    text lines inside."""
    u = em / 32.0
    left, right, bottom, top, fold, stroke = 6 * u, 26 * u, 2 * u, 30 * u, 7 * u, 2 * u
    pen = glyph.glyphPen()
    # Outer outline, clockwise.
    contour(pen, [(left, bottom), (left, top), (right - fold, top), (right, top - fold), (right, bottom)])
    # Inner hole, counter-clockwise.
    contour(pen, [(left + stroke, bottom + stroke), (right - stroke, bottom + stroke),
                  (right - stroke, top - fold - stroke / 2), (right - fold - stroke / 2, top - stroke),
                  (left + stroke, top - stroke)])
    if lines:
        for y in (9 * u, 14 * u, 19 * u):
            contour(pen, [(left + 4 * u, y), (left + 4 * u, y + stroke), (right - 4 * u, y + stroke),
                          (right - 4 * u, y)])
    pen = None
    glyph.width = int(em)
    glyph.correctDirection()


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), "..", "assets", "style", "fonts"))
    os.makedirs(out, exist_ok=True)
    source = fontforge.open(SOURCE)
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = source.em
    font.ascent = source.ascent
    font.descent = source.descent
    for field in ("fontname", "familyname", "fullname"):
        setattr(font, field, "icomoon")
    font.copyright = "Icons from Material Icons (Apache License 2.0); two drawn for this viewer."
    font.version = "1.0"
    for name, code in COPIED:
        source.selection.select(code)
        source.copy()
        font.selection.select(code)
        font.paste()
        font[code].glyphname = name
    for name, code, lines in (("file-empty", 0xE924, False), ("file-text2", 0xE926, True)):
        glyph = font.createChar(code, name)
        draw_page(glyph, font.em, lines)
    space = font.createChar(0x20, "space")
    space.width = font.em
    for extension in ("ttf", "woff", "svg"):
        font.generate(os.path.join(out, "icomoon." + extension))
    with open(os.path.join(out, "icomoon.eot"), "wb") as eot:
        subprocess.run(["mkeot", os.path.join(out, "icomoon.ttf")], stdout=eot, check=True)


if __name__ == "__main__":
    main()
