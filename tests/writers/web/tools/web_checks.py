#!/usr/bin/python3
"""Converts corpus files with the example host to text, RTF, HTML, EPUB and
page images and checks the results against Debian's tools: pdftotext,
pdfinfo, pdfimages, qpdf, LibreOffice, Chromium, epubcheck, zipinfo and
python3-pil. Prints one line per check and the figures; exits 1 when a
check fails.

    web_checks.py VANTREL CORPUS_FOLDER SCRATCH_FOLDER [FORMAT...]
"""

import difflib
import json
import os
import re
import shutil
import subprocess
import sys
import unicodedata
import zipfile

TEXT_FILES = ["tex-article", "lo-report", "gs-manpage", "rl-two-columns", "rl-cjk", "lo-cjk"]
RTF_FILES = [f for f in os.environ.get("WEB_RTF_FILES", "").split(",") if f] or (TEXT_FILES + ["rl-tables", "rl-images", "rl-graphics", "rl-rotation", "rl-links-outline"])
WEB_FILES = [f for f in os.environ.get("WEB_HTML_FILES", "").split(",") if f] or \
    ["lo-report", "rl-links-outline", "rl-tables", "rl-rotation", "rl-images"]
EPUB_FILES = [f for f in os.environ.get("WEB_EPUB_FILES", "").split(",") if f] or WEB_FILES
CJK = {"rl-cjk", "lo-cjk"}

failures = []


def run(args, timeout=300, **kw):
    return subprocess.run(args, capture_output=True, timeout=timeout, **kw)


def check(name, ok, detail=""):
    print(("PASS " if ok else "FAIL ") + name + (" " + detail if detail else ""))
    if not ok:
        failures.append(name)


def normalise(text):
    return re.sub(r"\s+", "", unicodedata.normalize("NFKC", text))


def soffice(scratch):
    """LibreOffice, headless, with a profile of its own (so that it never
    meets another instance's)."""
    return ["soffice", "-env:UserInstallation=file://" + os.path.abspath(os.path.join(scratch, "profile")), "--headless"]


def convert(vantrel, source, output, *extra):
    if os.path.isdir(output):
        shutil.rmtree(output)
    elif os.path.exists(output):
        os.remove(output)
    result = run([vantrel, "convert", source, output] + list(extra))
    return result.returncode == 0


def page_sizes(pdf):
    """The pages' displayed sizes: a page turned a quarter by /Rotate shows
    its height as its width."""
    out = run(["pdfinfo", "-f", "1", "-l", "9999", pdf]).stdout.decode()
    sizes = [(float(w), float(h)) for w, h in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", out)]
    turns = [int(r) for r in re.findall(r"Page\s+\d+ rot:\s+(\d+)", out)]
    return [(h, w) if i < len(turns) and turns[i] % 180 == 90 else (w, h) for i, (w, h) in enumerate(sizes)]


def pdftotext(pdf, *extra):
    return run(["pdftotext"] + list(extra) + [pdf, "-"]).stdout.decode("utf-8", "replace")


WORD = re.compile(r"\w+", re.U)
# Reading-order references: pdftotext's order, or for a file whose source
# is in the corpus, the source's own text (pdftotext reads the table at the
# top of tex-article's right column into the abstract).
ORDER_FILES = {"rl-two-columns": None, "tex-article": "sources/article.tex"}


def latex_text(path):
    """The words of a small LaTeX article in reading order: title, author,
    body; math, commands and reference arguments dropped, footnotes last."""
    source = open(path, encoding="utf-8").read()
    start = source.index("\\begin{document}")
    body = re.sub(r"\\begin\{equation\}.*?\\end\{equation\}", " ", source[start:], flags=re.S)
    notes = re.findall(r"\\footnote\{([^}]*)\}", body)
    body = re.sub(r"\\footnote\{[^}]*\}", " ", body)
    # Environments with their options and column specs, two-argument
    # spans, and the arguments that are no text.
    body = re.sub(r"\\begin\{[^}]*\}(\[[^]]*\])?(\{[^}]*\})?", " ", body)
    body = re.sub(r"\\multicolumn\{[^}]*\}\{[^}]*\}", " ", body)
    body = re.sub(r"\\(label|ref|end|url)\{[^}]*\}", " ", body)
    body = re.sub(r"\$[^$]*\$|\\[A-Za-z]+|[{}\\&~]", " ", body)
    head = " ".join(re.findall(r"\\(?:title|author)\{([^}]*)\}", source[:start]))
    return head + " " + body + " " + " ".join(notes)


def order_recall(reference, text):
    """Order-aware recall: the longest common subsequence of the two word
    sequences (\\w+ runs, lower-cased) over the reference's word count. The
    reference is pdftotext's reading order."""
    ref = [w.lower() for w in WORD.findall(reference)]
    got = [w.lower() for w in WORD.findall(text)]
    masks = {}
    for i, w in enumerate(ref):
        masks[w] = masks.get(w, 0) | (1 << i)
    full = v = (1 << len(ref)) - 1
    for w in got:  # bit-parallel LCS
        u = v & masks.get(w, 0)
        v = ((v + u) | (v - u)) & full
    return (len(ref) - bin(v).count("1")) / max(1, len(ref))


def check_text(vantrel, corpus, scratch):
    for name in TEXT_FILES:
        source = os.path.join(corpus, name + ".pdf")
        out = os.path.join(scratch, name + ".txt")
        if not convert(vantrel, source, out):
            check("text " + name, False, "conversion failed")
            continue
        data = open(out, "rb").read()
        pages = len(page_sizes(source))
        try:
            text = data.decode("utf-8")
            valid = True
        except UnicodeDecodeError:
            text, valid = data.decode("utf-8", "replace"), False
        separators = re.findall(r"-{53} Page \d+ -{53}\r\n", text)
        body = re.sub(r"(\f\r\n)?-{53} Page \d+ -{53}\r\n", "", text.lstrip("\ufeff"))
        ratio = difflib.SequenceMatcher(None, normalise(body), normalise(pdftotext(source)), autojunk=False).ratio()
        check("text " + name, valid and data.startswith(b"\xef\xbb\xbf") and data.count(b"\xef\xbb\xbf") == 1 and
              len(separators) == pages and ratio >= 0.97, "ratio %.4f pages %d" % (ratio, pages))
        if name in ORDER_FILES:
            reference = ORDER_FILES[name]
            reference = latex_text(os.path.join(corpus, reference)) if reference else pdftotext(source)
            recall = order_recall(reference, body)
            check("text order " + name, recall >= 0.95, "order-aware recall %.3f" % recall)


def word_recall(want_text, got_text, cjk=False):
    """The share of the source's words (characters for CJK text) found in
    the other text, each found word used once."""
    if cjk:
        items, have = list(normalise(want_text)), list(normalise(got_text))
    else:
        items = unicodedata.normalize("NFKC", want_text).split()
        have = unicodedata.normalize("NFKC", got_text).split()
    pool = {}
    for item in have:
        pool[item] = pool.get(item, 0) + 1
    hit = 0
    for item in items:
        if pool.get(item, 0) > 0:
            pool[item] -= 1
            hit += 1
    return hit / len(items) if items else 1.0


def braces_balance(rtf):
    depth, i = 0, 0
    while i < len(rtf):
        c = rtf[i]
        if c == "\\":
            i += 2
            continue
        depth += c == "{"
        depth -= c == "}"
        if depth < 0:
            return False
        i += 1
    return depth == 0


def uris(pdf):
    found = set()

    def walk(value):
        if isinstance(value, dict):
            for key, item in value.items():
                if key == "/URI" and isinstance(item, str):
                    found.add(item[2:] if item.startswith("u:") else item)
                else:
                    walk(item)
        elif isinstance(value, list):
            for item in value:
                walk(item)

    walk(json.loads(run(["qpdf", "--json", pdf]).stdout.decode()))
    return found


def check_rtf(vantrel, corpus, scratch):
    office = os.path.join(scratch, "office")
    os.makedirs(office, exist_ok=True)
    for name in RTF_FILES:
        source = os.path.join(corpus, name + ".pdf")
        out = os.path.join(scratch, name + ".rtf")
        if not convert(vantrel, source, out):
            check("rtf " + name, False, "conversion failed")
            continue
        rtf = open(out, encoding="ascii", errors="replace").read()
        run(soffice(scratch) + ["--convert-to", "pdf", "--outdir", office, out], timeout=600)
        pdf = os.path.join(office, name + ".pdf")
        if not os.path.exists(pdf):
            check("rtf " + name, False, "LibreOffice made no PDF")
            continue
        ours, theirs = page_sizes(pdf), page_sizes(source)
        sizes = len(ours) == len(theirs) and all(abs(a[0] - b[0]) <= 1 and abs(a[1] - b[1]) <= 1
                                                  for a, b in zip(ours, theirs))
        recall = word_recall(pdftotext(source), pdftotext(pdf), name in CJK)
        extra = ""
        ok = braces_balance(rtf) and sizes and recall >= 0.97
        if name == "rl-images":
            count = lambda f: sum(1 for line in run(["pdfimages", "-list", f]).stdout.decode().splitlines()[2:]
                                  if line.split()[2] == "image")
            extra = " images %d of %d" % (count(pdf), count(source))
            ok = ok and count(pdf) >= count(source)
        if name == "rl-links-outline":
            # LibreOffice reads the links (its PDF export here writes no link
            # annotations): the URIs of the document it reads.
            run(soffice(scratch) + ["--convert-to", "odt", "--outdir", office, out], timeout=600)
            with zipfile.ZipFile(os.path.join(office, name + ".odt")) as odt:
                read = set(re.findall(r'xlink:href="([^"]+)"', odt.read("content.xml").decode()))
            missing = uris(source) - read
            extra = " uris missing %d of %d" % (len(missing), len(uris(source)))
            ok = ok and not missing
        check("rtf " + name, ok, "pages %d/%d recall %.4f%s" % (len(ours), len(theirs), recall, extra))


def line_starts(pdf, page=None):
    args = ["pdftotext", "-bbox-layout"] + (["-f", str(page), "-l", str(page)] if page else []) + [pdf, "-"]
    out = run(args).stdout.decode("utf-8", "replace")
    starts, offset = [], 0.0
    for chunk in out.split("<page ")[1:]:
        height = float(re.search(r'height="([\d.]+)"', chunk).group(1))
        for x, y in re.findall(r'<line xMin="([\d.]+)" yMin="([\d.]+)"', chunk):
            starts.append((float(x), float(y) + offset))
        offset += height
    return starts


def index_file(folder):
    return os.path.join(folder, "index.html")


def html_text(path):
    """The text of index.html outside its scripts, entities decoded."""
    import html
    page = open(path, encoding="utf-8", errors="replace").read()
    page = re.sub(r"<script.*?</script>", " ", page, flags=re.S)
    page = re.sub(r"<style.*?</style>", " ", page, flags=re.S)
    return html.unescape(page)


def check_html(vantrel, corpus, scratch):
    for name in WEB_FILES:
        source = os.path.join(corpus, name + ".pdf")
        out = os.path.join(scratch, name + ".html")
        if not convert(vantrel, source, out):
            check("html " + name, False, "conversion failed")
            continue
        index = "file://" + os.path.join(out, "index.html")
        chromium = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=5000"]
        dom = run(chromium + ["--dump-dom", index], timeout=300).stdout.decode("utf-8", "replace")
        shown = dom[:dom.find("<script")]
        pages = len(page_sizes(source))
        entries = len(re.findall(r">page \d+</li>", shown))
        printed = os.path.join(scratch, name + ".print.pdf")
        run(chromium + ["--no-pdf-header-footer", "--print-to-pdf=" + printed, index], timeout=300)
        # Page 1 of the source against the printed copy of page 1.
        want = [s for s in line_starts(source, 1)]
        got = line_starts(printed) if os.path.exists(printed) else []
        best = 0.0
        if want and got:
            offsets = {}
            for wx, wy in want:
                for gx, gy in got:
                    key = (round(gx - wx), round(gy - wy))
                    offsets[key] = offsets.get(key, 0) + 1
            for (ox, oy), _ in sorted(offsets.items(), key=lambda kv: -kv[1])[:20]:
                matched = sum(1 for wx, wy in want
                              if any(abs(gx - wx - ox) <= 2 and abs(gy - wy - oy) <= 2 for gx, gy in got))
                best = max(best, matched / len(want))
        # Print gives every page, with the page's words.
        printed_pages = len(page_sizes(printed)) if os.path.exists(printed) else 0
        recall = word_recall(pdftotext(source), pdftotext(printed), name in CJK) if printed_pages else 0.0
        # The page's text is in the document itself, not only in script.
        in_document = word_recall(pdftotext(source), re.sub(r"<[^>]*>", " ", html_text(index_file(out))), name in CJK)
        check("html " + name, 'class="content page' in shown and entries == pages and best >= 0.95 and
              printed_pages == pages and recall >= 0.97 and in_document >= 0.97,
              "entries %d/%d line starts %.4f printed pages %d recall %.4f in document %.4f" %
              (entries, pages, best, printed_pages, recall, in_document))


def check_epub(vantrel, corpus, scratch):
    for name in EPUB_FILES:
        source = os.path.join(corpus, name + ".pdf")
        out = os.path.join(scratch, name + ".epub")
        if not convert(vantrel, source, out):
            check("epub " + name, False, "conversion failed")
            continue
        checked = run(["java", "-jar", "/usr/share/java/epubcheck.jar", out])
        report = checked.stdout.decode("utf-8", "replace") + checked.stderr.decode("utf-8", "replace")
        messages = re.findall(r"^(ERROR|WARNING|FATAL)\((\w+-\d+)\): ([^\n]*)", report, re.M)
        # Every error and fatal counts; warnings are listed.
        unexpected = [m for m in messages if m[0] in ("ERROR", "FATAL")]
        with zipfile.ZipFile(out) as archive:
            first = archive.infolist()[0]
            mimetype = first.filename == "mimetype" and first.compress_type == zipfile.ZIP_STORED and not first.extra
        counts = {}
        for m in messages:
            counts[m[1]] = counts.get(m[1], 0) + 1
        check("epub " + name, mimetype and not unexpected,
              "messages %s%s" % (json.dumps(counts, sort_keys=True),
                                 (" unexpected: " + "; ".join(m[1] + " " + m[2] for m in unexpected[:3]))
                                 if unexpected else ""))


def check_images(vantrel, corpus, scratch):
    from PIL import Image, ImageChops, ImageStat
    source = os.path.join(corpus, "rl-images.pdf")
    reference = os.path.join(scratch, "reference")
    run(["pdftoppm", "-r", "72", "-png", source, reference])
    ref = Image.open(reference + "-1.png").convert("RGB")
    for fmt, ext, pil in (("bmp", "bmp", "BMP"), ("jpeg", "jpg", "JPEG"), ("png", "png", "PNG"),
                          ("gif", "gif", "GIF"), ("tiff", "tiff", "TIFF")):
        out = os.path.join(scratch, "images-" + fmt)
        if not convert(vantrel, source, out, "--format", "images", "--image-format", fmt, "--dpi", "72"):
            check("images " + fmt, False, "conversion failed")
            continue
        files = sorted(os.listdir(out))
        image = Image.open(os.path.join(out, files[0]))
        # The page's pixel size is pdftoppm's: every pixel the page touches
        # (595.276 points at 72 dpi are 596 pixels), a whole size staying whole.
        ok = image.format == pil and image.size == ref.size
        if fmt == "tiff":
            ok = ok and run(["tiffinfo", os.path.join(out, files[0])]).returncode == 0
        common = (0, 0, min(image.size[0], ref.size[0]), min(image.size[1], ref.size[1]))
        diff = ImageStat.Stat(ImageChops.difference(image.convert("RGB").crop(common), ref.crop(common))).mean
        mean = sum(diff) / 3
        check("images " + fmt, ok and mean < 8, "%s %dx%d mean difference %.2f" % (files[0], image.size[0],
                                                                                 image.size[1], mean))


def main():
    vantrel, corpus, scratch = sys.argv[1:4]
    formats = sys.argv[4:] or ["text", "rtf", "html", "epub", "images"]
    os.makedirs(scratch, exist_ok=True)
    for fmt in formats:
        {"text": check_text, "rtf": check_rtf, "html": check_html, "epub": check_epub,
         "images": check_images}[fmt](vantrel, corpus, scratch)
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
