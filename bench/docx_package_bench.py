#!/usr/bin/python3
"""The body of docx_package_bench built with python-docx.

    docx_package_bench.py PAGES OUTPUT.docx

Each page: a section break, 50 paragraphs of 10 formatted runs and a 5x5
table, as bench/docx_package_bench.cpp builds them. Prints the time in
milliseconds.
"""
import sys
import time

import docx
from docx.enum.section import WD_SECTION
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.shared import Pt, RGBColor


def main():
    pages, output = int(sys.argv[1]), sys.argv[2]
    start = time.monotonic()
    document = docx.Document()
    for page in range(pages):
        if page > 0:
            document.add_section(WD_SECTION.NEW_PAGE)
        for p in range(50):
            paragraph = document.add_paragraph()
            paragraph.alignment = WD_ALIGN_PARAGRAPH.LEFT if p % 2 == 0 else WD_ALIGN_PARAGRAPH.JUSTIFY
            paragraph.paragraph_format.space_before = Pt(0)
            paragraph.paragraph_format.space_after = Pt(0)
            for r in range(10):
                run = paragraph.add_run(f"word{page}.{p * 10 + r} ")
                run.font.name = "Times New Roman"
                run.bold = True if r % 3 == 0 else None
                run.italic = True if r % 4 == 1 else None
                run.font.size = Pt(10 + r % 4)
                run.font.color.rgb = RGBColor(0x20, 0x30, (r * 16) & 0xFF)
        table = document.add_table(rows=5, cols=5)
        for r, row in enumerate(table.rows):
            for c, cell in enumerate(row.cells):
                run = cell.paragraphs[0].add_run(f"cell {r},{c}")
                run.font.name = "Times New Roman"
                run.font.size = Pt(10 + c % 4)
    document.save(output)
    print(f"{(time.monotonic() - start) * 1000:.1f}")


if __name__ == "__main__":
    main()
