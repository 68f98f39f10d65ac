#!/usr/bin/env python3
"""Prints the outline qpdf reads from a PDF in the lines `vantrel outline`
writes: the title indented two spaces a level, then [page N, open|closed]
("no page" when qpdf finds none).

Usage: qpdf_outline.py FILE.pdf"""

import json
import subprocess
import sys


def page_of(item, pages):
    """qpdf's page position of the item's destination; where qpdf leaves it
    out (a named destination given as a dictionary with D), the position of
    the page its resolved destination array names."""
    page = item.get("destpageposfrom1")
    if page:
        return page
    dest = item.get("dest")
    if isinstance(dest, dict):
        dest = dest.get("/D")
    if isinstance(dest, list) and dest:
        return pages.get(dest[0])
    return None


def lines(items, depth, pages, out):
    for item in items:
        page = page_of(item, pages)
        where = "page %d" % page if page else "no page"
        title = "".join(" " if ord(c) < 32 else c for c in item.get("title", ""))
        out.append("%s%s [%s, %s]" % ("  " * depth, title, where, "open" if item.get("open") else "closed"))
        lines(item.get("kids", []), depth + 1, pages, out)


def main():
    result = subprocess.run(["qpdf", "--json=2", "--json-key=outlines", "--json-key=pages", sys.argv[1]],
                            capture_output=True, check=False)
    data = json.loads(result.stdout.decode("utf-8"))
    pages = {page["object"]: index + 1 for index, page in enumerate(data.get("pages", []))}
    out = []
    lines(data.get("outlines", []), 0, pages, out)
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main()
