#!/usr/bin/env python3
"""A small PDF/A rule checker over qpdf's object dump.

Usage: pdfa_check.py FILE.pdf LEVEL [FILE.pdf LEVEL ...]
LEVEL is the flavour the file claims to be, e.g. 1b, 2a, 3u.

Rules checked, one line per failed rule:
  header       PDF/A-1: the header says 1.4 or lower
  objstm       PDF/A-1: no object streams
  xrefstm      PDF/A-1: no cross-reference stream
  transparency PDF/A-1: no soft mask, no constant alpha below 1, no
               transparency group, no blend mode other than Normal
  id           the trailer has an ID of two strings
  intent       the catalog has a GTS_PDFA1 output intent with a profile
  xmp          the catalog's Metadata holds pdfaid:part and
               pdfaid:conformance of LEVEL
  fonts        every font except Type 3 carries a font program
  javascript   no JavaScript action, JS entry, or Names/JavaScript tree
  actions      no Launch, Sound, Movie, ResetForm, ImportData actions
  encrypt      no Encrypt entry
  structure    level A: a StructTreeRoot and MarkInfo with Marked true
Exit status 0 when every file passes, 1 otherwise.
"""

import json
import re
import subprocess
import sys

FORBIDDEN_ACTIONS = {"/Launch", "/Sound", "/Movie", "/ResetForm", "/ImportData", "/JavaScript",
                     "/Hide", "/SetOCGState", "/Rendition", "/Trans", "/GoTo3DView"}


def qpdf(*args):
    return subprocess.run(["qpdf", *args], capture_output=True, check=False).stdout


def load_objects(path):
    raw = qpdf("--json", "--json-stream-data=none", "--json-key=qpdf", path) or b"{}"
    dump = json.loads(raw.decode("utf-8", "replace"))
    objects = {}
    for key, entry in dump.get("qpdf", [{}, {}])[-1].items():
        key = key[4:] if key.startswith("obj:") else key
        if key == "trailer":
            objects["trailer"] = entry.get("value", entry)
            continue
        body = entry.get("value")
        if body is None and "stream" in entry:
            body = entry["stream"].get("dict", {})
            body = dict(body, __stream__=True)
        objects[key] = body
    return objects


def resolve(objects, value):
    seen = 0
    while isinstance(value, str) and value.endswith(" R") and seen < 32:
        value = objects.get(value)
        seen += 1
    return value


def walk(value):
    """Every dictionary nested in value (direct objects only)."""
    stack = [value]
    while stack:
        item = stack.pop()
        if isinstance(item, dict):
            yield item
            stack.extend(v for v in item.values() if isinstance(v, (dict, list)))
        elif isinstance(item, list):
            stack.extend(v for v in item if isinstance(v, (dict, list)))


def all_dicts(objects):
    for value in objects.values():
        yield from walk(value)


def font_has_program(objects, font):
    if font.get("/Subtype") == "/Type3":
        return True
    descriptor = resolve(objects, font.get("/FontDescriptor"))
    if font.get("/Subtype") == "/Type0":
        kids = resolve(objects, font.get("/DescendantFonts"))
        kid = resolve(objects, kids[0]) if isinstance(kids, list) and kids else None
        descriptor = resolve(objects, kid.get("/FontDescriptor")) if isinstance(kid, dict) else None
    return isinstance(descriptor, dict) and any(k in descriptor for k in ("/FontFile", "/FontFile2", "/FontFile3"))


def number(value, default=1.0):
    try:
        return float(value)
    except (TypeError, ValueError):
        return default


def check(path, level):
    part, conformance = int(level[0]), level[1].upper()
    failures = []
    with open(path, "rb") as f:
        head = f.read(16)
    objects = load_objects(path)
    if not objects:
        return ["qpdf cannot read the file"]
    trailer = resolve(objects, objects.get("trailer", {})) or {}
    catalog = resolve(objects, trailer.get("/Root")) or {}

    if part == 1:
        match = re.match(rb"%PDF-1\.(\d)", head)
        if not match or int(match.group(1)) > 4:
            failures.append("header: %r is not 1.4 or lower" % head[:8])
        xref = qpdf("--show-xref", path).decode("latin-1")
        if re.search(r": compressed", xref):
            failures.append("objstm: objects in object streams")
        with open(path, "rb") as f:
            data = f.read()
        if re.search(rb"/Type\s*/XRef", data) or re.search(rb"/Type\s*/ObjStm", data):
            failures.append("xrefstm: a cross-reference or object stream is written")
        for d in all_dicts(objects):
            if d.get("/SMask") not in (None, "/None"):
                failures.append("transparency: a soft mask")
                break
            if number(d.get("/CA")) < 1.0 or number(d.get("/ca")) < 1.0:
                failures.append("transparency: constant alpha below 1")
                break
            if d.get("/S") == "/Transparency":
                failures.append("transparency: a transparency group")
                break
            if d.get("/BM") not in (None, "/Normal", "/Compatible"):
                failures.append("transparency: blend mode %s" % d.get("/BM"))
                break

    ids = trailer.get("/ID")
    if not (isinstance(ids, list) and len(ids) == 2):
        failures.append("id: no trailer ID")
    if "/Encrypt" in trailer:
        failures.append("encrypt: an Encrypt entry")

    intents = resolve(objects, catalog.get("/OutputIntents"))
    good = False
    for intent in intents if isinstance(intents, list) else []:
        intent = resolve(objects, intent) or {}
        if intent.get("/S") == "/GTS_PDFA1" and "/DestOutputProfile" in intent:
            good = True
    if not good:
        failures.append("intent: no GTS_PDFA1 output intent with a profile")

    metadata = catalog.get("/Metadata")
    xmp = b""
    if isinstance(metadata, str) and metadata.endswith(" R"):
        xmp = qpdf("--show-object=" + metadata.split()[0], "--filtered-stream-data", path)
    found_part = re.search(rb"pdfaid:part(?:=\"|>)\s*(\d)", xmp)
    found_conf = re.search(rb"pdfaid:conformance(?:=\"|>)\s*([ABUabu])", xmp)
    if not found_part or int(found_part.group(1)) != part or not found_conf or \
            found_conf.group(1).decode().upper() != conformance:
        failures.append("xmp: pdfaid is %s%s, not %s" % (
            found_part.group(1).decode() if found_part else "-",
            found_conf.group(1).decode() if found_conf else "-", level))

    unembedded = set()
    for d in all_dicts(objects):
        if d.get("/Type") == "/Font" and d.get("/Subtype") not in ("/CIDFontType0", "/CIDFontType2"):
            if not font_has_program(objects, d):
                unembedded.add(d.get("/BaseFont", "?"))
    if unembedded:
        failures.append("fonts: without program: " + ", ".join(sorted(unembedded)))

    names = resolve(objects, catalog.get("/Names")) or {}
    if "/JavaScript" in names:
        failures.append("javascript: a Names/JavaScript tree")
    if any("/JS" in d or d.get("/S") == "/JavaScript" for d in all_dicts(objects)):
        failures.append("javascript: a JavaScript action")
    bad = sorted({d.get("/S") for d in all_dicts(objects)
                  if d.get("/Type", "/Action") == "/Action" and d.get("/S") in FORBIDDEN_ACTIONS - {"/JavaScript"}})
    if bad:
        failures.append("actions: " + ", ".join(bad))

    if conformance == "A":
        mark = resolve(objects, catalog.get("/MarkInfo")) or {}
        if "/StructTreeRoot" not in catalog or mark.get("/Marked") is not True:
            failures.append("structure: level A without StructTreeRoot and MarkInfo")
    return failures


def main(argv):
    if len(argv) < 3 or len(argv) % 2 == 0:
        print(__doc__)
        return 2
    status = 0
    for path, level in zip(argv[1::2], argv[2::2]):
        failures = check(path, level.lower())
        print("%s %s: %s" % (path, level, "pass" if not failures else "FAIL"))
        for failure in failures:
            print("  " + failure)
        status |= 1 if failures else 0
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
