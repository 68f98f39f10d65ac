#!/usr/bin/python3
"""Measures workbooks as a user reads them: each corpus PDF is converted
with the example host to xlsx and its cells read with openpyxl, then
compared with the cells of the source's tables:
- lo-sheet: the source workbook's cells as its print shows them;
- lo-report, lo-cjk: the tables of the source documents (python3-docx);
- rl-tables: the four tables the page shows, as pdftotext -layout reads them.
A source cell is found when a cell of the output holds the same text
(runs of white space read as one space, none trimmed), or, for a number, a typed number of the
same value. Prints per file the cell recall, the share of the source's
number cells found as typed numbers, the merges and the cells not found.

    sheet_eval.py VANTREL CORPUS_FOLDER SCRATCH_FOLDER [NAME...]
"""
import datetime
import os
import re
import subprocess
import sys

import docx
import openpyxl

NUMBER = re.compile(r"^\$?-?[\d,]*\.?\d+(E[-+]?\d+)?%?$")


def number_of(text):
    """The value a number text shows, or None for text."""
    text = text.strip()
    if not NUMBER.match(text) or not re.search(r"\d", text):
        return None
    value = float(text.replace("$", "").replace(",", "").rstrip("%"))
    return value / 100 if text.endswith("%") else value


def shown(sheet, cell):
    """A cell of the source workbook as the print shows it."""
    value, form = cell.value, cell.number_format
    if isinstance(value, datetime.datetime):
        return None  # printed as ### in the too narrow column
    if isinstance(value, str) and value.startswith("="):
        a, b = re.match(r"=([A-Z]+\d+)\*([A-Z]+\d+)$", value).groups()
        return round(sheet[a].value * sheet[b].value, 2)
    if isinstance(value, str):
        return value
    if form.endswith("%"):
        return round(value * 100, 1) / 100
    if "E+" in form:
        return float("%.2e" % value)
    if "?" in form:
        return round(value * 4) / 4
    if form == "General":
        return value
    head = form.split(";")[0]
    decimals = head.split(".")[1].count("0") if "." in head else 0
    return round(value, decimals)


def source_cells(corpus, name):
    if name == "lo-sheet":
        book = openpyxl.load_workbook(os.path.join(corpus, "sources", "lo-sheet.xlsx"))
        cells = []
        for sheet in book.worksheets:
            for row in sheet.iter_rows():
                cells += [shown(sheet, c) for c in row if c.value is not None]
        return [c for c in cells if c is not None]
    if name in ("lo-report", "lo-cjk"):
        cells = []
        for table in docx.Document(os.path.join(corpus, "sources", name + ".docx")).tables:
            for row in table.rows:
                seen = []
                for cell in row.cells:
                    if any(cell._tc is s for s in seen):
                        continue  # a spanning cell is listed once
                    seen.append(cell._tc)
                    text = cell.text
                    cells.append(number_of(text) if number_of(text) is not None else text)
        return cells
    if name == "rl-tables":
        text = subprocess.run(["pdftotext", "-layout", os.path.join(corpus, name + ".pdf"), "-"],
                              capture_output=True).stdout.decode()
        cells = []
        for line in text.splitlines():
            if not line.startswith(" ") and line.strip():
                continue  # a table's title
            for part in re.split(r"\s{2,}", line.strip()):
                if part:
                    cells.append(number_of(part) if number_of(part) is not None else part)
        return cells
    raise SystemExit("no source cells for " + name)


def measure(vantrel, corpus, scratch, name):
    out = os.path.join(scratch, name + ".xlsx")
    if os.path.exists(out):
        os.remove(out)
    done = subprocess.run([vantrel, "convert", os.path.join(corpus, name + ".pdf"), out], capture_output=True)
    if done.returncode != 0:
        return {"file": name, "error": done.stderr.decode()[-200:]}
    book = openpyxl.load_workbook(out)
    texts, numbers, untyped = {}, [], 0
    merges = []
    for sheet in book.worksheets:
        merges += [sheet.title + "!" + str(m) for m in sheet.merged_cells.ranges]
        for row in sheet.iter_rows():
            for c in row:
                if c.value is None:
                    continue
                if isinstance(c.value, (int, float)) and not isinstance(c.value, bool):
                    numbers.append(float(c.value))
                else:
                    text = re.sub(r"\s+", " ", str(c.value))
                    texts[text] = texts.get(text, 0) + 1
    wanted = source_cells(corpus, name)
    found, typed, number_cells, missing = 0, 0, 0, []
    for cell in wanted:
        if isinstance(cell, str):
            cell = re.sub(r"\s+", " ", cell)
            if texts.get(cell, 0) > 0:
                texts[cell] -= 1
                found += 1
            else:
                missing.append(cell)
            continue
        number_cells += 1
        hit = next((i for i, v in enumerate(numbers) if abs(v - cell) <= 1e-9 * max(1, abs(cell))), None)
        if hit is not None:
            numbers.pop(hit)
            found += 1
            typed += 1
        else:
            missing.append(cell)
    return {"file": name, "cells": len(wanted), "recall": round(found / max(1, len(wanted)), 4),
            "typed": round(typed / max(1, number_cells), 4), "merges": merges, "missing": missing[:12]}


def main():
    vantrel, corpus, scratch = sys.argv[1:4]
    names = sys.argv[4:] or ["lo-sheet", "rl-tables", "lo-report", "lo-cjk"]
    os.makedirs(scratch, exist_ok=True)
    for name in names:
        print(measure(vantrel, corpus, scratch, name))


if __name__ == "__main__":
    main()
