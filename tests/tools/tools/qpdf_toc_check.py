#!/usr/bin/env python3
"""Checks a table of contents that `vantrel toc` put in front of a PDF
against qpdf and pdftotext: the new pages list the outline items down to
LEVEL (titles in order, each with its item's page number as pdftotext reads
it), each line's Link annotation goes to its item's page, the pages are
labelled I, II, ... then 1, 2, ..., and `qpdf --check` passes.

Usage: qpdf_toc_check.py INPUT.pdf OUTPUT.pdf LEVEL
Prints "ok", or one line per disagreement."""

import json
import re
import subprocess
import sys

sys.path.insert(0, __import__("os").path.dirname(__file__))
import qpdf_outline  # noqa: E402


def qpdf_json(path):
    result = subprocess.run(["qpdf", "--json=2", path], capture_output=True, check=False)
    return json.loads(result.stdout.decode("utf-8"))


def expected_entries(path, level):
    data = qpdf_json(path)
    pages = {page["object"]: n + 1 for n, page in enumerate(data["pages"])}
    found = []

    def walk(items, depth):
        for item in items:
            page = qpdf_outline.page_of(item, pages)
            title = "".join(" " if ord(c) < 32 else c for c in item.get("title", ""))
            if depth < level and page and len(title) <= 500:
                found.append((" ".join(title.split()), page))
            walk(item.get("kids", []), depth + 1)

    walk(data.get("outlines", []), 0)
    return found, len(data["pages"])


def printed_entries(path, table_pages):
    text = subprocess.run(["pdftotext", "-layout", "-f", "1", "-l", str(table_pages), path, "-"],
                          capture_output=True, check=False).stdout.decode("utf-8")
    entries = []
    pending = ""
    for line in text.splitlines():
        line = line.replace("\f", "").strip()
        if not line or (not entries and not pending and line == "Contents"):
            continue
        pending = (pending + " " + line).strip()
        match = re.match(r"^(.*?)[\u00b7\s]*(\d+)$", pending)
        if match:
            entries.append((" ".join(match.group(1).split()), int(match.group(2))))
            pending = ""
    return entries


def main():
    source, output, level = sys.argv[1], sys.argv[2], int(sys.argv[3])
    problems = []
    expected, source_pages = expected_entries(source, level)
    data = qpdf_json(output)
    pages = data["pages"]
    table = len(pages) - source_pages
    if table < 1:
        print("no table pages")
        return
    printed = printed_entries(output, table)
    if printed != expected:
        for n, (want, got) in enumerate(zip(expected + [None] * len(printed), printed + [None] * len(expected))):
            if want != got:
                problems.append("line %d: expected %r, printed %r" % (n + 1, want, got))
                break
    objects = data["qpdf"][1]
    index = {page["object"]: n for n, page in enumerate(pages)}
    targets = []
    for page in pages[:table]:
        value = objects["obj:" + page["object"]]["value"]
        for annot in value.get("/Annots", []):
            link = objects["obj:" + annot]["value"]
            if link.get("/Subtype") == "/Link":
                dest = link.get("/Dest") or []
                targets.append(index.get(dest[0], -1) - table + 1 if dest else None)
    if targets != [page for _, page in expected]:
        problems.append("links go to %r, not %r" % (targets[:8], [p for _, p in expected][:8]))
    labels = [page.get("label") for page in pages]
    if labels[0] != {"/S": "/R", "/St": 1}:
        problems.append("first label %r" % (labels[0],))
    if table < len(pages) and labels[table] != {"/S": "/D", "/St": 1}:
        problems.append("label after the table %r" % (labels[table],))
    check = subprocess.run(["qpdf", "--check", output], capture_output=True, check=False)
    if check.returncode != 0:
        problems.append("qpdf --check: " + check.stdout.decode("utf-8", "replace")[-300:])
    print("\n".join(problems) if problems else "ok")


if __name__ == "__main__":
    main()
