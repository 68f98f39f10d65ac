#!/usr/bin/python3
"""Measures PDF to pptx conversions as a user sees them: each PDF is
converted with the example host, the presentation printed to PDF by
LibreOffice Impress (a private user profile per file), and the print
compared with the source: mean SSIM of the pages rendered at 40 dpi grey
(a missing page counts 0), word recall of pdftotext's words, page counts.
Prints one JSON line per file and the means.

    pptx_eval.py VANTREL OUTDIR PDF...

Needs: poppler-utils, libreoffice-impress, python3-numpy, python3-skimage.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np

# The word recall of the web checks: words, or characters for CJK text.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "tools"))
from web_checks import CJK, word_recall  # noqa: E402


def run(args, timeout=600, **kw):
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


def render(pdf, prefix):
    run(["pdftoppm", "-r", "40", "-gray", pdf, prefix])
    return sorted(glob.glob(prefix + "*.pgm"))


def ssim(source, printed, work):
    from skimage.io import imread
    from skimage.metrics import structural_similarity
    from skimage.transform import resize
    a = render(source, os.path.join(work, "a"))
    b = render(printed, os.path.join(work, "b"))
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


def main():
    vantrel, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    rows = []
    for pdf in sys.argv[3:]:
        pdf = os.path.abspath(pdf)
        name = os.path.splitext(os.path.basename(pdf))[0]
        pptx = os.path.join(out, name + ".pptx")
        if os.path.exists(pptx):
            os.remove(pptx)
        row = {"pdf": name, "pages": page_count(pdf)}
        done = run([vantrel, "convert", pdf, pptx])
        if not done or done.returncode != 0 or not os.path.exists(pptx):
            row["error"] = "conversion failed"
        else:
            work = tempfile.mkdtemp(dir=out)
            run(["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless", "--convert-to", "pdf",
                 "--outdir", work, pptx])
            printed = os.path.join(work, name + ".pdf")
            if not os.path.exists(printed):
                row["error"] = "Impress made no PDF"
            else:
                shutil.copy(printed, os.path.join(out, name + ".print.pdf"))
                row["printed_pages"] = page_count(printed)
                row["recall"] = round(word_recall(pdftotext(pdf), pdftotext(printed), name in CJK), 4)
                row["ssim"] = round(ssim(pdf, printed, work), 4)
            shutil.rmtree(work, ignore_errors=True)
        rows.append(row)
        print(json.dumps(row), flush=True)
    done = [r for r in rows if "ssim" in r]
    if done:
        print("files %d of %d, mean SSIM %.4f, mean recall %.4f, lowest recall %.4f (%s)" % (
            len(done), len(rows), np.mean([r["ssim"] for r in done]), np.mean([r["recall"] for r in done]),
            min(r["recall"] for r in done), min(done, key=lambda r: r["recall"])["pdf"]))
    sys.exit(0 if len(done) == len(rows) else 1)


if __name__ == "__main__":
    main()
