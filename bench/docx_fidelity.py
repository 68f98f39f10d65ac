#!/usr/bin/python3
"""PDF to docx fidelity and speed: the library's converter against LibreOffice's PDF import.

    bench/docx_fidelity.py [BUILD-FOLDER] [WORK-FOLDER]

For the corpus files below, both converters turn the PDF into a docx, the library's through
`vantrel convert` and LibreOffice's through one soffice call for all files (`--infilter=
writer_pdf_import`, a private profile), so that its start-up is paid once. Per file and converter:
- seconds per page;
- text F1: the bag of words of every w:t of the document (text boxes included, alternative
  content fallbacks excluded; NFKC; every CJK character a word of its own) against pdftotext;
- SSIM: the docx printed by LibreOffice and the original, both `pdftoppm -r 50 -gray`, each
  printed page scaled to the original's pixels, the mean over the larger page count with
  unmatched pages 0.
Then both converters' figures, the files where LibreOffice leads by more than 0.05, and the peak
resident memory of the library for all of real/luatex.pdf against its first 40 pages.

Needs poppler-utils, qpdf, libreoffice-writer-nogui, python3-numpy, python3-pil, python3-skimage.
"""
import collections
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata
import zipfile
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image
from skimage.metrics import structural_similarity

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
CORPUS = os.path.join(ROOT, "tests", "corpus")
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
MC = "{http://schemas.openxmlformats.org/markup-compatibility/2006}"
# Files whose text is drawn, not encoded: judged by SSIM alone.
SSIM_ONLY = ("scan-", "tex-article-type3")


def corpus_files(work):
    files = sorted(glob.glob(os.path.join(CORPUS, "rl-*.pdf")) + glob.glob(os.path.join(CORPUS, "lo-*.pdf")))
    files += [os.path.join(CORPUS, name) for name in (
        "tex-article.pdf", "gs-manpage.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf",
        "scan-jpeg.pdf")]
    # Pages 1 to 40 of the manual, as a file of their own so that both converters see the same pages.
    first40 = os.path.join(work, "luatex-1-40.pdf")
    subprocess.run(["qpdf", os.path.join(CORPUS, "real/luatex.pdf"), "--pages", ".", "1-40", "--", first40],
                   check=True, capture_output=True)
    files.append(first40)
    return files


def page_count(pdf):
    out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    m = re.search(r"Pages:\s+(\d+)", out)
    return int(m.group(1)) if m else 0


def is_cjk(c):
    o = ord(c)
    return (0x3040 <= o <= 0x30FF or 0x3400 <= o <= 0x4DBF or 0x4E00 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF
            or 0xAC00 <= o <= 0xD7AF or 0x20000 <= o <= 0x2FA1F)


def words(text):
    text = unicodedata.normalize("NFKC", text)
    bag = collections.Counter()
    for token in re.findall(r"\w+", text):
        run = ""
        for c in token.lower():
            if is_cjk(c):
                if run:
                    bag[run] += 1
                    run = ""
                bag[c] += 1
            else:
                run += c
        if run:
            bag[run] += 1
    return bag


def f1(reference, candidate):
    common = sum((reference & candidate).values())
    if not reference and not candidate:
        return 1.0
    if not common:
        return 0.0
    precision = common / sum(candidate.values())
    recall = common / sum(reference.values())
    return 2 * precision * recall / (precision + recall)


def docx_words(path):
    """Every w:t of word/document.xml outside mc:Fallback, paragraph by paragraph."""
    with zipfile.ZipFile(path) as z:
        root = ET.fromstring(z.read("word/document.xml"))
    parts = []

    def walk(node, inside_fallback):
        if node.tag == MC + "Fallback":
            inside_fallback = True
        if node.tag == W + "t" and not inside_fallback and node.text:
            parts.append(node.text)
        if node.tag == W + "p":
            parts.append("\n")
        for child in node:
            walk(child, inside_fallback)

    walk(root, False)
    return words("".join(parts))


def reference_words(pdf):
    return words(subprocess.run(["pdftotext", pdf, "-"], capture_output=True).stdout.decode(errors="replace"))


def render(pdf, prefix):
    subprocess.run(["pdftoppm", "-r", "50", "-gray", pdf, prefix], capture_output=True)
    return sorted(glob.glob(prefix + "*.pgm"))


def ssim(original_pages, printed_pages):
    n = max(len(original_pages), len(printed_pages))
    if n == 0:
        return 0.0
    scores = []
    for i in range(n):
        if i >= len(original_pages) or i >= len(printed_pages):
            scores.append(0.0)
            continue
        a = Image.open(original_pages[i])
        b = Image.open(printed_pages[i])
        if b.size != a.size:
            b = b.resize(a.size, Image.BILINEAR)
        scores.append(structural_similarity(np.asarray(a, dtype=np.float64), np.asarray(b, dtype=np.float64),
                                            data_range=255))
    return float(np.mean(scores))


def soffice(work, args):
    """One soffice call with a private profile; its seconds."""
    profile = os.path.join(work, "profile")
    start = time.time()
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless"] + args,
                   capture_output=True, timeout=7200)
    return time.time() - start


def run_measured(argv):
    """Runs a program; its seconds, exit code and peak resident memory (KiB)."""
    start = time.time()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    return time.time() - start, os.waitstatus_to_exitcode(status), usage.ru_maxrss


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()
    tool = os.path.join(build, "bin", "vantrel")
    os.makedirs(work, exist_ok=True)
    files = corpus_files(work)
    ours_dir, peer_dir = os.path.join(work, "ours"), os.path.join(work, "peer")
    for d in (ours_dir, peer_dir):
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)

    pages = {pdf: page_count(pdf) for pdf in files}
    ours_secs = {}
    for pdf in files:
        base = os.path.splitext(os.path.basename(pdf))[0]
        ours_secs[pdf], _, _ = run_measured([tool, "convert", pdf, os.path.join(ours_dir, base + ".docx")])
    peer_total = soffice(work, ["--infilter=writer_pdf_import", "--convert-to", "docx:MS Word 2007 XML",
                                "--outdir", peer_dir] + files)

    # LibreOffice prints both converters' documents, one call each.
    for d in (ours_dir, peer_dir):
        docs = sorted(glob.glob(os.path.join(d, "*.docx")))
        if docs:
            soffice(work, ["--convert-to", "pdf", "--outdir", d] + docs)

    rows = []
    for pdf in files:
        base = os.path.splitext(os.path.basename(pdf))[0]
        original = render(pdf, os.path.join(work, "orig-" + base + "-"))
        reference = reference_words(pdf)
        row = {"file": base, "pages": pages[pdf]}
        for name, d in (("ours", ours_dir), ("peer", peer_dir)):
            docx = os.path.join(d, base + ".docx")
            printed = os.path.join(d, base + ".pdf")
            if not os.path.exists(docx):
                row[name] = None
                continue
            text_f1 = f1(reference, docx_words(docx))
            back = render(printed, os.path.join(d, base + "-")) if os.path.exists(printed) else []
            row[name] = (text_f1, ssim(original, back))
        rows.append(row)
        print(base, row["pages"], "pages:",
              " ".join(f"{n} F1 {row[n][0]:.3f} SSIM {row[n][1]:.3f}" if row[n] else f"{n} failed"
                       for n in ("ours", "peer")), flush=True)

    total_pages = sum(pages.values())
    ours_spp = sum(ours_secs.values()) / max(1, total_pages)
    peer_spp = peer_total / max(1, total_pages)
    ours_ok = [r for r in rows if r["ours"]]
    peer_ok = [r for r in rows if r["peer"]]
    born = lambda rs, n: [r[n][0] for r in rs if not r["file"].startswith(SSIM_ONLY)]
    print()
    print("figures of the library (ours) and LibreOffice's PDF import (peer):")
    for name, ok, spp in (("ours", ours_ok, ours_spp), ("peer", peer_ok, peer_spp)):
        print(f"{name}: {len(ok)}/{len(rows)} files, {spp:.3f} s per page (target <= 0.3, not above the peer), "
              f"text F1 {np.mean(born(ok, name)) if ok else 0:.3f} on born-digital files (target >= 0.95), "
              f"SSIM {np.mean([r[name][1] for r in ok]) if ok else 0:.3f} (target >= 0.85)")
    leads = [r["file"] for r in rows if r["ours"] and r["peer"] and r["peer"][1] > r["ours"][1] + 0.05]
    print("files where the peer's SSIM leads by more than 0.05:", " ".join(leads) if leads else "none")

    full = os.path.join(CORPUS, "real/luatex.pdf")
    _, _, rss_full = run_measured([tool, "convert", full, os.path.join(work, "luatex-all.docx")])
    _, _, rss_40 = run_measured([tool, "convert", files[-1], os.path.join(work, "luatex-40.docx")])
    print(f"peak RSS: all of real/luatex.pdf {rss_full} KiB, its first 40 pages {rss_40} KiB, "
          f"ratio {rss_full / max(1, rss_40):.2f} (target <= 1.5)")
    if len(sys.argv) <= 2:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
