#!/usr/bin/python3
"""Measures conversions as a user sees them: each PDF is converted with the
example host to FORMAT (docx, pptx, rtf, doc or html), the output printed to PDF
by LibreOffice (a private user profile per file; Chromium for html), and
the print compared with the source:
- recall: the share of pdftotext's words of the source (characters for CJK
  text) found in pdftotext of the print, each used once;
- word_recall: the share of the source's words found in the print's, each
  used once, words being lower-cased \\w+ runs of the text as pdftotext
  gives it (characters for CJK text): the words docx_eval.py counts,
  without the punctuation that whitespace items carry;
- f1: the bag-of-words F1 (lower-cased \\w+ words) of the same two texts,
  the count docx_eval.py makes of document.xml alone, here over everything
  the print shows (header and footer parts, list labels, text boxes);
- ssim: mean SSIM of the pages rendered at 40 dpi grey (a missing page
  counts 0); page counts; up to 12 of the source's words the print lacks.
With --words every word the print lacks ("lost") and every word the print
has beyond the source's ("extra") are listed, each as often as it is
missing or added.
With --peer (docx only) the open peer pdf2docx converts the same file and
is measured the same way (its figures carry the prefix "peer_").
Prints one JSON line per file and the means.

    print_eval.py VANTREL OUTDIR FORMAT [--peer] [--words] PDF...

Needs: poppler-utils, libreoffice (writer, impress), chromium (html), python3-numpy,
python3-skimage; for --peer, ../shared/peers and python3-fitz.
"""
import collections
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

import numpy as np

CJK = {"rl-cjk", "lo-cjk"}
WORD = re.compile(r"\w+", re.U)
PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "shared", "peers",
                    "pdf2docx-0.5.8")


def run(args, timeout=900, **kw):
    try:
        return subprocess.run(args, capture_output=True, timeout=timeout, **kw)
    except subprocess.TimeoutExpired:
        return None


def pdftotext(pdf):
    done = run(["pdftotext", pdf, "-"])
    return done.stdout.decode("utf-8", "replace") if done else ""


def page_count(pdf):
    done = run(["pdfinfo", pdf])
    found = re.search(r"Pages:\s+(\d+)", done.stdout.decode("utf-8", "replace")) if done else None
    return int(found.group(1)) if found else 0


def items(text, cjk):
    text = unicodedata.normalize("NFKC", text)
    return list(re.sub(r"\s+", "", text)) if cjk else text.split()


def is_text(item):
    """Whether an item has a text reading: not private-use or control
    characters only."""
    return any(not (0xE000 <= ord(c) <= 0xF8FF or unicodedata.category(c) == "Cc") for c in item)


def recall_and_lost(want, got, cjk, every=False, text_only=False):
    """The recall, the source's items the print lacks (the first 12, or all
    with every) and the print's items beyond the source's (with every);
    with text_only, over the source's items that have a text reading."""
    pool = collections.Counter(items(got, cjk))
    hit, lost = 0, []
    wanted = [item for item in items(want, cjk) if is_text(item) or not text_only]
    for item in wanted:
        if pool[item] > 0:
            pool[item] -= 1
            hit += 1
        else:
            lost.append(item)
    extra = sorted(pool.elements()) if every else []
    return (hit / len(wanted) if wanted else 1.0), (lost if every else [] if cjk else lost[:12]), extra


def words(text, cjk):
    """Lower-cased \\w+ words, or characters for CJK text."""
    if cjk:
        return items(text, cjk)
    return [w.lower() for w in WORD.findall(text)]


def word_recall(want, got, cjk):
    a, b = collections.Counter(words(want, cjk)), collections.Counter(words(got, cjk))
    total = sum(a.values())
    return sum((a & b).values()) / total if total else 1.0


def f1(want, got):
    a, b = collections.Counter(words(want, False)), collections.Counter(words(got, False))
    inter = sum((a & b).values())
    if not a and not b:
        return 1.0
    if not inter:
        return 0.0
    p, r = inter / sum(b.values()), inter / sum(a.values())
    return 2 * p * r / (p + r)


def ssim(source, printed, work):
    from skimage.io import imread
    from skimage.metrics import structural_similarity
    from skimage.transform import resize
    run(["pdftoppm", "-r", "40", "-gray", source, os.path.join(work, "a")])
    run(["pdftoppm", "-r", "40", "-gray", printed, os.path.join(work, "b")])
    a, b = sorted(glob.glob(work + "/a*.pgm")), sorted(glob.glob(work + "/b*.pgm"))
    scores = []
    for i, page in enumerate(a):
        if i >= len(b):
            scores.append(0.0)
            continue
        ia, ib = imread(page).astype(np.float64), imread(b[i]).astype(np.float64)
        if ia.shape != ib.shape:
            ib = resize(ib, ia.shape, preserve_range=True)
        scores.append(structural_similarity(ia, ib, data_range=255))
    return float(np.mean(scores)) if scores else 0.0


def convert_vantrel(vantrel, pdf, output):
    done = run([vantrel, "convert", pdf, output])
    return done is not None and done.returncode == 0 and os.path.exists(output)


def convert_peer(pdf, output):
    code = ("import sys; sys.path.insert(0, sys.argv[1]); from pdf2docx import Converter; "
            "c = Converter(sys.argv[2]); c.convert(sys.argv[3]); c.close()")
    done = run(["/usr/bin/python3", "-c", code, PEER, pdf, output])
    return done is not None and done.returncode == 0 and os.path.exists(output)


def print_html(folder, printed):
    """Chromium's print to PDF of the HTML writer's index.html."""
    run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=5000",
         "--no-pdf-header-footer", "--print-to-pdf=" + printed, "file://" + os.path.join(folder, "index.html")])


def measure(pdf, output, name, prefix, out, every=False):
    """The figures of one converted file, printed by LibreOffice (Chromium
    for html)."""
    work = tempfile.mkdtemp(dir=out)
    try:
        printed = os.path.join(work, os.path.splitext(os.path.basename(output))[0] + ".pdf")
        if output.endswith(".html"):
            print_html(output, printed)
        else:
            run(["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless", "--convert-to",
                 "pdf", "--outdir", work, output])
        if not os.path.exists(printed):
            return {prefix + "error": "no print made"}
        shutil.copy(printed, os.path.join(out, os.path.basename(output) + ".print.pdf"))
        want, got = pdftotext(pdf), pdftotext(printed)
        recall, lost, extra = recall_and_lost(want, got, name in CJK, every)
        text_recall = recall_and_lost(want, got, name in CJK, text_only=True)[0]
        row = {prefix + "printed_pages": page_count(printed), prefix + "recall": round(recall, 4),
               prefix + "text_recall": round(text_recall, 4),
               prefix + "word_recall": round(word_recall(want, got, name in CJK), 4),
               prefix + "f1": round(f1(want, got), 4), prefix + "ssim": round(ssim(pdf, printed, work), 4)}
        if lost:
            row[prefix + "lost"] = lost
        if extra:
            row[prefix + "extra"] = extra
        return row
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    args = sys.argv[1:]
    peer, every = "--peer" in args, "--words" in args
    args = [a for a in args if a not in ("--peer", "--words")]
    if len(args) < 3:
        sys.exit(__doc__)
    vantrel, out, fmt = args[0], args[1], args[2]
    os.makedirs(out, exist_ok=True)
    rows = []
    for pdf in args[3:]:
        pdf = os.path.abspath(pdf)
        name = os.path.splitext(os.path.basename(pdf))[0]
        row = {"pdf": name, "pages": page_count(pdf)}
        output = os.path.join(out, name + "." + fmt)
        if os.path.isdir(output):
            shutil.rmtree(output)
        elif os.path.exists(output):
            os.remove(output)
        if convert_vantrel(vantrel, pdf, output):
            row.update(measure(pdf, output, name, "", out, every))
        else:
            row["error"] = "conversion failed"
        if peer and fmt == "docx":
            theirs = os.path.join(out, name + ".peer.docx")
            if os.path.exists(theirs):
                os.remove(theirs)
            row.update(measure(pdf, theirs, name, "peer_", out) if convert_peer(pdf, theirs)
                       else {"peer_error": "conversion failed"})
        rows.append(row)
        print(json.dumps(row, ensure_ascii=False), flush=True)
    done = [r for r in rows if "recall" in r]
    if done:
        low = min(done, key=lambda r: r["recall"])
        low_words = min(done, key=lambda r: r["word_recall"])
        pages = sum(1 for r in done if r["printed_pages"] == r["pages"])
        print("files %d of %d, page counts equal %d, mean SSIM %.4f, mean recall %.4f, mean F1 %.4f, "
              "lowest recall %.4f (%s), mean text recall %.4f, mean word recall %.4f, lowest word recall %.4f (%s)" % (
                  len(done), len(rows), pages, np.mean([r["ssim"] for r in done]),
                  np.mean([r["recall"] for r in done]), np.mean([r["f1"] for r in done]), low["recall"], low["pdf"],
                  np.mean([r["text_recall"] for r in done]), np.mean([r["word_recall"] for r in done]),
                  low_words["word_recall"], low_words["pdf"]))
        both = [r for r in done if "peer_f1" in r]
        if both:
            behind = [r["pdf"] for r in both if r["f1"] < r["peer_f1"]]
            print("peer: mean SSIM %.4f, mean F1 %.4f; files where its F1 is higher: %s" % (
                np.mean([r["peer_ssim"] for r in both]), np.mean([r["peer_f1"] for r in both]),
                ", ".join(behind) or "none"))
    sys.exit(0 if len(done) == len(rows) else 1)


if __name__ == "__main__":
    main()
