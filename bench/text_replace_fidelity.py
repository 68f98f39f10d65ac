#!/usr/bin/python3
"""What `edit-text --find W --replace V` disturbs, and whether replacing back restores the text.

    bench/text_replace_fidelity.py [BUILD-FOLDER] [CORPUS-FOLDER] [WORK-FOLDER]

For each case below (file, page, W, V) the host replaces the first W of the page by V, and then
the first V of the result by W. Per case:
- moved: the words of the page, other than the replaced one, whose `pdftotext -bbox` box moved
  by more than 0.5 pt, leaving out the words after the replacement on its own line (the words
  are paired by a sequence match of their texts; a word that no longer pairs counts as moved);
- pages: the other pages whose `pdftoppm -r 72` image is not byte for byte the source's;
- back: whether the pdftotext text of the whole file after replacing back is the source's.
The real manual is cut to its first 20 pages with qpdf first. Needs poppler-utils and qpdf.
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

TOLERANCE = 0.5
WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>')

# (file under the corpus, page, W, V); V does not occur on the page before the replacement.
CASES = [
    ("lo-report.pdf", 1, "revenue", "earnings"),
    ("lo-report.pdf", 1, "revenue.", "earnings."),
    ("lo-report.pdf", 1, "Overview", "Summary"),
    ("tex-article.pdf", 1, "characters", "glyphs"),
    ("tex-article.pdf", 1, "words,", "terms,"),
    ("rl-text-lists.pdf", 1, "portfolio", "folder"),
    ("rl-text-lists.pdf", 2, "glyph", "symbol"),
    ("gs-manpage.pdf", 1, "directory", "folder"),
    ("gs-manpage.pdf", 2, "sizes", "lengths"),
    ("rl-two-columns.pdf", 1, "column", "pillar"),
    ("rl-two-columns.pdf", 2, "Signature", "Autograph"),
    ("luatex-20.pdf", 17, "manual", "handbook"),
    ("luatex-20.pdf", 18, "machinery", "mechanism"),
]


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)


def words(pdf, page):
    """The words of a page: (text, xMin, yMin, xMax, yMax) in reading order."""
    html = run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"]).stdout.decode()
    # pdftotext leaves some characters of a word unescaped, so the words are read by pattern.
    out = []
    for m in WORD.finditer(html):
        out.append((m.group(5), float(m.group(1)), float(m.group(2)), float(m.group(3)),
                    float(m.group(4))))
    return out


def moved_words(before, after):
    """The words other than the replaced one that moved, and a note of the unpaired ones."""
    matcher = difflib.SequenceMatcher(None, [w[0] for w in before], [w[0] for w in after],
                                      autojunk=False)
    opcodes = [op for op in matcher.get_opcodes() if op[0] != "equal"]
    replaced = None
    unpaired = []
    for i, (tag, i1, i2, j1, j2) in enumerate(opcodes):
        if replaced is None and tag == "replace" and i2 - i1 == 1 and j2 - j1 == 1:
            replaced = (before[i1], after[j1])
        else:
            unpaired += [before[k][0] for k in range(i1, i2)] + ["+" + after[k][0] for k in range(j1, j2)]
    moved = []
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag != "equal":
            continue
        for b, a in zip(before[i1:i2], after[j1:j2]):
            if replaced:
                r = replaced[1]
                same_line = abs(a[4] - r[4]) < 0.5 * (r[4] - r[2]) and abs(b[4] - replaced[0][4]) < 0.5 * (r[4] - r[2])
                if same_line and b[1] > replaced[0][1]:
                    continue
            if max(abs(a[k] - b[k]) for k in range(1, 5)) > TOLERANCE:
                moved.append((b[0], round(a[1] - b[1], 2), round(a[2] - b[2], 2)))
    return replaced, moved, unpaired


def page_count(pdf):
    info = run(["pdfinfo", pdf]).stdout.decode()
    return int(re.search(r"Pages:\s+(\d+)", info).group(1))


def differing_pages(source, edited, skip, work):
    out = []
    for page in range(1, page_count(source) + 1):
        if page == skip:
            continue
        a = run(["pdftoppm", "-r", "72", "-f", str(page), "-l", str(page), source]).stdout
        b = run(["pdftoppm", "-r", "72", "-f", str(page), "-l", str(page), edited]).stdout
        if a != b:
            out.append(page)
    return out


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    corpus = sys.argv[2] if len(sys.argv) > 2 else "tests/corpus"
    work = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="replace-fidelity-")
    host = os.path.join(build, "bin", "vantrel")
    os.makedirs(work, exist_ok=True)
    manual = os.path.join(work, "luatex-20.pdf")
    run(["qpdf", os.path.join(corpus, "real", "luatex.pdf"), "--pages", ".", "1-20", "--", manual])
    total_moved = 0
    clean = 0
    back = 0
    for name, page, find, replace in CASES:
        source = manual if name == "luatex-20.pdf" else os.path.join(corpus, name)
        stem = os.path.join(work, "%s-%d-%s" % (name[:-4], page, re.sub(r"\W", "_", find)))
        once, twice = stem + "-once.pdf", stem + "-back.pdf"
        step = subprocess.run([host, "edit-text", source, once, "--page", str(page), "--find", find,
                               "--replace", replace, "--match-case"], capture_output=True)
        if step.returncode != 0:
            print("%-18s p%-2d %-10s failed: %s" % (name, page, find, step.stderr.decode().strip()))
            continue
        replaced, moved, unpaired = moved_words(words(source, page), words(once, page))
        pages = differing_pages(source, once, page, work)
        step = subprocess.run([host, "edit-text", once, twice, "--page", str(page), "--find", replace,
                               "--replace", find, "--match-case"], capture_output=True)
        restored = step.returncode == 0 and (run(["pdftotext", source, "-"]).stdout ==
                                             run(["pdftotext", twice, "-"]).stdout)
        total_moved += len(moved) + len(unpaired)
        clean += not moved and not unpaired and not pages
        back += restored
        print("%-18s p%-2d %-10s -> %-10s moved %3d unpaired %2d other-pages-differ %-8s back %s"
              % (name, page, find, replace, len(moved), len(unpaired), pages or "none",
                 "same" if restored else "DIFFERS"))
        if moved:
            print("    moved:", moved[:8], "..." if len(moved) > 8 else "")
        if unpaired:
            print("    unpaired:", unpaired[:8])
    print("cases %d, clean %d, words moved or unpaired %d, restored by replacing back %d"
          % (len(CASES), clean, total_moved, back))
    if len(sys.argv) <= 3:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
