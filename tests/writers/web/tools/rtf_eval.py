#!/usr/bin/python3
"""Measures PDF to RTF conversions as a user sees them: each PDF is
converted with the example host, the RTF printed to PDF by LibreOffice
Writer (a private user profile per file), and the print compared with the
source: word recall of pdftotext's words (characters for CJK text) and
page counts. Prints one JSON line per file (with up to 12 of the source's
words that the print lacks) and the lowest recall.

    rtf_eval.py VANTREL OUTDIR PDF...

Needs: poppler-utils, libreoffice-writer.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_checks import CJK, word_recall  # noqa: E402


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


def missing_words(want, got):
    pool = {}
    for item in unicodedata.normalize("NFKC", got).split():
        pool[item] = pool.get(item, 0) + 1
    lost = []
    for item in unicodedata.normalize("NFKC", want).split():
        if pool.get(item, 0) > 0:
            pool[item] -= 1
        else:
            lost.append(item)
    return lost


def main():
    vantrel, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    rows = []
    for pdf in sys.argv[3:]:
        pdf = os.path.abspath(pdf)
        name = os.path.splitext(os.path.basename(pdf))[0]
        rtf = os.path.join(out, name + ".rtf")
        if os.path.exists(rtf):
            os.remove(rtf)
        row = {"pdf": name, "pages": page_count(pdf)}
        done = run([vantrel, "convert", pdf, rtf])
        if not done or done.returncode != 0 or not os.path.exists(rtf):
            row["error"] = "conversion failed"
        else:
            work = tempfile.mkdtemp(dir=out)
            run(["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless", "--convert-to", "pdf",
                 "--outdir", work, rtf])
            printed = os.path.join(work, name + ".pdf")
            if not os.path.exists(printed):
                row["error"] = "Writer made no PDF"
            else:
                shutil.copy(printed, os.path.join(out, name + ".print.pdf"))
                row["printed_pages"] = page_count(printed)
                want, got = pdftotext(pdf), pdftotext(printed)
                row["recall"] = round(word_recall(want, got, name in CJK), 4)
                if name not in CJK:
                    row["lost"] = missing_words(want, got)[:12]
            shutil.rmtree(work, ignore_errors=True)
        rows.append(row)
        print(json.dumps(row, ensure_ascii=False), flush=True)
    done = [r for r in rows if "recall" in r]
    if done:
        low = min(done, key=lambda r: r["recall"])
        pages = sum(1 for r in done if r["printed_pages"] == r["pages"])
        print("files %d of %d, page counts equal %d, lowest recall %.4f (%s)" % (
            len(done), len(rows), pages, low["recall"], low["pdf"]))
    sys.exit(0 if len(done) == len(rows) else 1)


if __name__ == "__main__":
    main()
