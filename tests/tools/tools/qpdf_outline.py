#!/usr/bin/env python3
"""Prints the outline qpdf reads from a PDF in the lines `vantrel outline`
writes: the title indented two spaces a level, then [page N, open|closed]
("no page" when qpdf finds none).

Usage: qpdf_outline.py FILE.pdf
       qpdf_outline.py --links FILE.pdf
       qpdf_outline.py --annots FILE.pdf
With --links, the outline's structure as qpdf reads the raw objects: for
each item a line "title: count C" where C is its Count entry ("-" when
absent), then "links: ok" when every First, Last, Next, Prev and Parent
agrees with the lists, else the first disagreement, then "root count: C"
and the number of lines an open outline shows.
With --annots, each Link annotation as "page P: uri U", "page P: goto page
N FIT" (its Dest, or the D of a GoTo action) or "page P: other"."""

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


def check_links(path):
    result = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path],
                            capture_output=True, check=False)
    data = json.loads(result.stdout.decode("utf-8"))
    objects = {}
    for key, value in data["qpdf"][1].items():
        if key.startswith("obj:"):
            objects[key[4:]] = value.get("value")
    root_ref = data["qpdf"][1]["trailer"]["value"]["/Root"]
    catalog = objects[root_ref]
    outlines = catalog.get("/Outlines")
    out = []
    problems = []
    if not outlines:
        print("no outline")
        return

    def title(ref):
        text = objects[ref].get("/Title", "")
        return text[2:] if text.startswith("u:") else text

    def visible(ref, depth):
        node = objects[ref]
        child = node.get("/First")
        prev = None
        lines = 0
        seen = set()
        while child:
            if child in seen or depth > 64:
                problems.append("loop at " + child)
                break
            seen.add(child)
            item = objects[child]
            out.append("%s%s: count %s" % ("  " * depth, title(child), item.get("/Count", "-")))
            if item.get("/Parent") != ref:
                problems.append("Parent of %s" % title(child))
            if item.get("/Prev") != prev:
                problems.append("Prev of %s" % title(child))
            inner = visible(child, depth + 1)
            count = item.get("/Count", 0)
            if inner and abs(count) != inner:
                problems.append("Count of %s is %s, its children show %d" % (title(child), count, inner))
            lines += 1 + (inner if count > 0 else 0)
            prev = child
            child = item.get("/Next")
        if node.get("/Last") != prev:
            problems.append("Last under " + ref)
        return lines

    total = visible(outlines, 0)
    out.append("links: " + (problems[0] if problems else "ok"))
    out.append("root count: %s of %d" % (objects[outlines].get("/Count", "-"), total))
    sys.stdout.write("".join(line + "\n" for line in out))


def link_annotations(path):
    result = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages", path],
                            capture_output=True, check=False)
    data = json.loads(result.stdout.decode("utf-8"))
    objects = {key[4:]: value.get("value") for key, value in data["qpdf"][1].items() if key.startswith("obj:")}
    pages = {page["object"]: index + 1 for index, page in enumerate(data["pages"])}

    def resolve(value):
        return objects.get(value) if isinstance(value, str) and value.endswith(" R") else value

    out = []
    for page in data["pages"]:
        annots = resolve(objects[page["object"]].get("/Annots")) or []
        for ref in annots:
            annot = resolve(ref)
            if not isinstance(annot, dict) or annot.get("/Subtype") != "/Link":
                continue
            action = resolve(annot.get("/A"))
            dest = resolve(annot.get("/Dest"))
            where = "page %d: " % pages[page["object"]]
            if isinstance(action, dict) and action.get("/S") == "/URI":
                out.append(where + "uri " + action.get("/URI", "")[2:])
                continue
            if isinstance(action, dict) and action.get("/S") == "/GoTo":
                dest = resolve(action.get("/D"))
            if isinstance(dest, list) and len(dest) >= 2:
                out.append(where + "goto page %s %s" % (pages.get(dest[0], 0), dest[1][1:]))
            else:
                out.append(where + "other")
    sys.stdout.write("".join(line + "\n" for line in out))


def main():
    if sys.argv[1] == "--annots":
        link_annotations(sys.argv[2])
        return
    if sys.argv[1] == "--links":
        check_links(sys.argv[2])
        return
    result = subprocess.run(["qpdf", "--json=2", "--json-key=outlines", "--json-key=pages", sys.argv[1]],
                            capture_output=True, check=False)
    data = json.loads(result.stdout.decode("utf-8"))
    pages = {page["object"]: index + 1 for index, page in enumerate(data.get("pages", []))}
    out = []
    lines(data.get("outlines", []), 0, pages, out)
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main()
