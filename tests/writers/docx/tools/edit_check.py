#!/usr/bin/python3
"""Scripted-edit check of converted Word files.

For every page asked for, a copy of the docx gets three new lines at the top
of that page (three paragraphs inserted before the paragraph that holds the
page's bookmark, with that paragraph's formatting, as a Word user pressing
Enter three times at the page's start would make them). LibreOffice prints the
original and every edited copy; pdfinfo counts their pages and pdftotext finds
the pages without text. An edit passes when the print gains at most one page
and gains no page without text: the page's text moved down, and what did not
fit went on to a page of its own text, not past a section break onto an
empty page.

Usage: edit_check.py [--vantrel EXE] [--pages N,M,...] FILE.pdf|FILE.docx ...
PDFs are converted with EXE (default build/bin/vantrel). Pages are counted
from 1; the default is every page of the docx, at most 10. Prints one line
per edit and exits 1 when an edit failed, 2 when a tool is missing.
Needs: python3-docx, LibreOffice (soffice), poppler-utils.
"""
import copy
import os
import shutil
import subprocess
import sys
import tempfile

import docx
from docx.oxml.ns import qn


def run(cmd, timeout=300):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, check=False)


def print_docx(path, workdir):
    """Prints a docx with LibreOffice; returns the PDF's path or None."""
    profile = os.path.join(workdir, "profile")
    outdir = os.path.join(workdir, "print")
    os.makedirs(outdir, exist_ok=True)
    run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", "pdf",
         "--outdir", outdir, path], timeout=600)
    pdf = os.path.join(outdir, os.path.splitext(os.path.basename(path))[0] + ".pdf")
    return pdf if os.path.exists(pdf) else None


def page_count(pdf):
    for line in run(["pdfinfo", pdf]).stdout.decode(errors="replace").splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return 0


def blank_pages(pdf, count):
    """Pages whose print has no text."""
    blanks = []
    for page in range(1, count + 1):
        text = run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"]).stdout
        if not text.strip():
            blanks.append(page)
    return blanks


def page_paragraphs(document):
    """The paragraph holding each page's bookmark, in page order."""
    found = {}
    for mark in document.element.body.iter(qn("w:bookmarkStart")):
        name = mark.get(qn("w:name")) or ""
        if not name.startswith("_bookmark"):
            continue
        try:
            index = int(name[len("_bookmark"):])
        except ValueError:
            continue
        paragraph = mark.getparent()
        while paragraph is not None and paragraph.tag != qn("w:p"):
            paragraph = paragraph.getparent()
        if paragraph is not None and index not in found:
            found[index] = paragraph
    return [found[k] for k in sorted(found)]


def insert_lines(source, target, page):
    """Copies source to target with three lines added at the top of page (from 1)."""
    document = docx.Document(source)
    paragraphs = page_paragraphs(document)
    if page < 1 or page > len(paragraphs):
        return False
    first = paragraphs[page - 1]
    properties = first.find(qn("w:pPr"))
    for number in range(1, 4):
        paragraph = first.makeelement(qn("w:p"), {})
        if properties is not None:
            kept = copy.deepcopy(properties)
            for child in list(kept):
                if child.tag in (qn("w:sectPr"), qn("w:numPr")):
                    kept.remove(child)
            paragraph.append(kept)
        r = paragraph.makeelement(qn("w:r"), {})
        t = r.makeelement(qn("w:t"), {})
        t.text = f"Added line {number} of a scripted edit."
        r.append(t)
        paragraph.append(r)
        first.addprevious(paragraph)
    document.save(target)
    return True


def main(argv):
    exe = os.path.abspath("build/bin/vantrel")
    pages = None
    files = []
    i = 0
    while i < len(argv):
        if argv[i] == "--vantrel" and i + 1 < len(argv):
            exe = argv[i + 1]
            i += 2
        elif argv[i] == "--pages" and i + 1 < len(argv):
            pages = [int(p) for p in argv[i + 1].split(",") if p]
            i += 2
        else:
            files.append(argv[i])
            i += 1
    for tool in ("soffice", "pdfinfo", "pdftotext"):
        if not shutil.which(tool):
            print(f"missing tool: {tool}")
            return 2
    if not files:
        print(__doc__)
        return 2
    failed = 0
    for name in files:
        with tempfile.TemporaryDirectory(prefix="docx-edit-") as work:
            base = os.path.splitext(os.path.basename(name))[0]
            original = os.path.join(work, base + ".docx")
            if name.lower().endswith(".pdf"):
                result = run([exe, "convert", name, original, "--quiet"], timeout=600)
                if result.returncode != 0:
                    print(f"{base}: conversion failed ({result.returncode})")
                    failed += 1
                    continue
            else:
                shutil.copy(name, original)
            printed = print_docx(original, work)
            if not printed:
                print(f"{base}: LibreOffice printed nothing")
                failed += 1
                continue
            before = page_count(printed)
            before_blank = len(blank_pages(printed, before))
            count = len(page_paragraphs(docx.Document(original)))
            for page in pages or range(1, min(count, 10) + 1):
                edited = os.path.join(work, f"{base}-edit{page}.docx")
                if not insert_lines(original, edited, page):
                    print(f"{base} page {page}: no such page, skipped")
                    continue
                pdf = print_docx(edited, work)
                after = page_count(pdf) if pdf else 0
                blanks = blank_pages(pdf, after) if pdf else []
                ok = pdf is not None and before <= after <= before + 1 and len(blanks) <= before_blank
                if not ok:
                    failed += 1
                print(f"{base} page {page}: {'ok' if ok else 'FAIL'} pages {before} -> {after}, "
                      f"pages without text {before_blank} -> {len(blanks)} {blanks if blanks else ''}".rstrip())
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
