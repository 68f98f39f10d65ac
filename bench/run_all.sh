#!/usr/bin/env bash
# Runs every benchmark program over the real-world corpus file next to the
# Debian tools that do the same work, in one run, and prints their figures.
#
#   bench/run_all.sh [BUILD-FOLDER] [PDF]
#
# Defaults: build/ and tests/corpus/real/luatex.pdf. Needs qpdf, mutool, comparepdf and
# pdftoppm on the PATH (tools/setup/packages.txt installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pdf=${2:-tests/corpus/real/luatex.pdf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds a command takes, its output dropped.
millis() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

echo "== objects: parse every object of the qdf form, against qpdf --check"
qpdf --qdf --object-streams=disable "$pdf" "$work/qdf.pdf" || true
"$build/bench/object_parse_bench" "$work/qdf.pdf"

echo "== load: load, walk the page tree, resolve every object, against qpdf --check"
load_ms=$("$build/bench/load_bench" --runs 3 "$pdf" | tail -n 1 | grep -oE '[0-9]+(\.[0-9]+)?' | head -n 1)
qpdf_ms=$(millis qpdf --check "$pdf")
echo "load_bench ${load_ms} ms, qpdf --check ${qpdf_ms} ms, ratio $(ratio "$load_ms" "$qpdf_ms")"

echo "== content: parse every page's content, against mutool trace"
"$build/bench/content_bench" "$pdf"

echo "== render: pages 1-40 at 150 dpi to PNG, against mutool draw and pdftoppm"
mkdir -p "$work/ours" "$work/mutool" "$work/poppler"
ours_ms=$("$build/bench/render_bench" "$pdf" 1-40 150 "$work/ours" | tail -n 1 | grep -oE '[0-9]+(\.[0-9]+)?' | head -n 1)
mutool_ms=$(millis mutool draw -q -r 150 -o "$work/mutool/page-%d.png" "$pdf" 1-40)
poppler_ms=$(millis pdftoppm -r 150 -f 1 -l 40 -png "$pdf" "$work/poppler/page")
echo "render_bench ${ours_ms} ms, mutool draw ${mutool_ms} ms (ratio $(ratio "$ours_ms" "$mutool_ms")), pdftoppm ${poppler_ms} ms (ratio $(ratio "$ours_ms" "$poppler_ms"))"

echo "== public render: vantrel render of pages 1-40 at 150 dpi to PPM, against pdftoppm -r 150 writing the same files"
mkdir -p "$work/host-poppler"
host_ms=$(millis "$build/bin/vantrel" render "$pdf" "$work/host-ours" --dpi 150 --pages 1-40 --quiet)
host_poppler_ms=$(millis pdftoppm -r 150 -f 1 -l 40 "$pdf" "$work/host-poppler/page")
echo "vantrel render ${host_ms} ms, pdftoppm -r 150 ${host_poppler_ms} ms (ratio $(ratio "$host_ms" "$host_poppler_ms")); render_bench over vantrel render: $(ratio "$ours_ms" "$host_ms")"

echo "== render check: pages 1-40 at 72 dpi judged against pdftoppm (pixels both ways, ink kept)"
"$build/bench/render_bench" --compare "$pdf" 1-40 72 | grep -E "FAILS|^pages judged" || true

echo "== text: text page of every page, against pdftotext and mutool draw -F txt"
"$build/bench/textpage_bench" --compare "$pdf"

echo "== page objects: pages 1-100 walked through the public lists, 10,000 objects built and regenerated, against mutool trace (target 1.5)"
"$build/bench/pageobj_bench" --compare "$pdf"

echo "== save: full save with object streams, against qpdf --object-streams=generate"
"$build/bench/save_bench" "$pdf"

echo "== writer save: the writing library's full save with slot 44's defaults, against qpdf --object-streams=generate"
"$build/bench/writer_save_bench" "$pdf" "$work"

echo "== combine: luatex, tug2003-slides and test-word-latinmodern_math joined, against qpdf --empty --pages ... -- and mutool merge (target 0.7)"
"$build/bench/combine_bench" --out "$work" tests/corpus/real/luatex.pdf tests/corpus/real/tug2003-slides.pdf \
  tests/corpus/real/test-word-latinmodern_math.pdf

echo "== package: a 200,000-row sheet part built through the node handle, printed and zipped, against xmllint --format and zip -r"
mkdir -p "$work/package/tree"
"$build/bench/package_bench" "$work/package" | tee "$work/package.txt"
figure() { grep "^$1" "$work/package.txt" | cut -f2; }
xmllint_ms=$(millis xmllint --format "$work/package/package_bench_sheet.xml")
(cd "$work/package/tree" && unzip -q ../package_bench.xlsx)
zip_ms=$(cd "$work/package/tree" && millis zip -q -r "$work/package/zip-r.zip" .)
echo "build+print $(figure build_and_print_ms) ms, xmllint --format ${xmllint_ms} ms, ratio $(ratio "$(figure build_and_print_ms)" "$xmllint_ms") (target 0.5)"
echo "zip $(figure zip_ms) ms, zip -r ${zip_ms} ms, ratio $(ratio "$(figure zip_ms)" "$zip_ms") (target 1.2)"
if [ -x /usr/bin/time ]; then
  xmllint_kib=$( { /usr/bin/time -f %M xmllint --format "$work/package/package_bench_sheet.xml" >/dev/null; } 2>&1 | tail -n 1)
  echo "peak RSS: package_bench $(figure peak_rss_kib) KiB, xmllint --format ${xmllint_kib} KiB"
fi

echo "== hwpx header: 10,000 distinct character, border-fill and paragraph properties added twice and written, against xmllint --format"
mkdir -p "$work/hwpx"
"$build/bench/hwpx_header_bench" "$work/hwpx" | tee "$work/hwpx.txt"
hwpx_figure() { grep "^$1" "$work/hwpx.txt" | cut -f2; }
hwpx_xmllint_ms=$(millis xmllint --format "$work/hwpx/header.xml")
echo "header $(hwpx_figure header_ms) ms, xmllint --format ${hwpx_xmllint_ms} ms, ratio $(ratio "$(hwpx_figure header_ms)" "$hwpx_xmllint_ms") (target 2)"
if [ -x /usr/bin/time ]; then
  hwpx_xmllint_kib=$( { /usr/bin/time -f %M xmllint --format "$work/hwpx/header.xml" >/dev/null; } 2>&1 | tail -n 1)
  echo "peak RSS: hwpx_header_bench $(hwpx_figure peak_rss_kib) KiB, xmllint --format ${hwpx_xmllint_kib} KiB"
fi

echo "== hwpx plug-in: real/luatex.pdf page trees (pdftotext -bbox-layout, pdfimages) written into a package, against pdftotext -bbox-layout and zip -r of the package folder"
luatex=$pdf
mkdir -p "$work/hwpx"
for range in 1-40 1-324; do
  "$build/bench/hwpx_plugin_bench" "$luatex" "$range" "$work/hwpx/plugin-$range.hwpx" | tee "$work/hwpx-plugin-$range.txt"
  plugin_ms=$(grep '^total_ms' "$work/hwpx-plugin-$range.txt" | cut -f2)
  bbox_ms=$(millis pdftotext -bbox-layout -f "${range%-*}" -l "${range#*-}" "$luatex" "$work/hwpx/bbox.html")
  rm -rf "$work/hwpx/unpacked" && mkdir -p "$work/hwpx/unpacked"
  (cd "$work/hwpx/unpacked" && unzip -q "$work/hwpx/plugin-$range.hwpx")
  zip_ms=$(millis sh -c "cd '$work/hwpx/unpacked' && zip -qr '$work/hwpx/rezip.zip' . && rm -f '$work/hwpx/rezip.zip'")
  echo "pages $range: plug-in ${plugin_ms} ms, pdftotext -bbox-layout ${bbox_ms} ms, ratio $(ratio "$plugin_ms" "$bbox_ms") (target 1); zip -r ${zip_ms} ms"
done
rss40=$(grep '^peak_rss_kib' "$work/hwpx-plugin-1-40.txt" | cut -f2)
rss324=$(grep '^peak_rss_kib' "$work/hwpx-plugin-1-324.txt" | cut -f2)
echo "peak RSS: 40 pages ${rss40} KiB, 324 pages ${rss324} KiB, ratio $(ratio "$rss324" "$rss40") (target 1.2)"

echo "== grid analysis: parse and analyse every page (with a generated 100x100 grid and 20,000 hairlines), against mutool trace and pdftotext -bbox-layout"
"$build/bench/grid_analysis_bench" "$pdf" tests/corpus/rl-tables.pdf tests/corpus/lo-sheet.pdf tests/corpus/lo-report.pdf \
  tests/corpus/tex-article.pdf
echo "== layout: pages 1-40 captured and laid out (text layout, effects, links, graphics, post and direction passes), against mutool draw -F stext and pdftotext -bbox-layout"
"$build/bench/layout_bench" "$pdf" 1-40

echo "== text-editing build: the editing model of luatex pages 1-40, tex-article and lo-report, against pdftotext -bbox-layout and mutool draw -F stext (target 2.0x mutool)"
"$build/bench/textedit_build_bench" "$pdf:1-40" tests/corpus/tex-article.pdf:1-1 tests/corpus/lo-report.pdf:1-3

echo "== text-editing queries: a caret and a hit test at every word of luatex pages 1-40, against pdftotext -bbox-layout of each page (target: every page within it)"
"$build/bench/textedit_query_bench" "$pdf" 1-40

echo "== public text page: luatex pages 1-40 built through page slot 30, collections walked, a hit test per pdftotext word, against the engine build and pdftotext -bbox-layout (target 1.25x the engine)"
"$build/bench/textpage_api_bench" "$pdf" 1-40

echo "== fonts: catalogue build, the corpus's font names matched first and cached, paragraph substitution, against fc-match"
"$build/bench/font_match_bench" tests/corpus/*.pdf tests/corpus/real/*.pdf

echo "== rewrite: every page and form written anew (generator, then rewriter) and saved, against mutool clean -s"
for mode in generate rewrite; do
  "$build/bench/rewrite_bench" "$pdf" "$mode" | tee "$work/rewrite-$mode.txt"
  ours_ms=$(tail -n 1 "$work/rewrite-$mode.txt" | grep -oE '[0-9]+(\.[0-9]+)?' | head -n 1)
  mutool_ms=$(millis mutool clean -s "$pdf" "$work/mutool-clean.pdf")
  echo "rewrite_bench $mode ${ours_ms} ms, mutool clean -s ${mutool_ms} ms, ratio $(ratio "$ours_ms" "$mutool_ms")"
done

echo "== save with new security: AES-128 and AES-256, against qpdf --encrypt (the unencrypted save is above)"
for security in aes128 aes256; do
  "$build/bench/save_bench" --security "$security" "$pdf" "$work" | grep -E "^(security|save_ms|qpdf_ms|time_ratio)" | paste -s -d ' '
done

echo "== encrypt: full save by the writing library with AES-256 R6 and RC4-128, against the same qpdf --encrypt saves (target 1.5x qpdf's time)"
for preset in aes256 rc4-128; do
  ours_ms=$("$build/bench/encrypt_bench" "$pdf" "$preset" "$work/encrypt-$preset.pdf" | tail -n 1 | cut -f2)
  if [ "$preset" = aes256 ]; then
    qpdf_ms=$(millis qpdf --encrypt user owner 256 -- "$pdf" "$work/encrypt-qpdf.pdf")
  else
    qpdf_ms=$(millis qpdf --allow-weak-crypto --encrypt user owner 128 --use-aes=n -- "$pdf" "$work/encrypt-qpdf.pdf")
  fi
  echo "encrypt_bench $preset ${ours_ms} ms, qpdf ${qpdf_ms} ms, ratio $(ratio "$ours_ms" "$qpdf_ms") (target 1.5)"
done

echo "== pdfa: convert to PDF/A-2B and save in full, against Ghostscript's pdfwrite PDF/A-2 output (target at most Ghostscript's time)"
for pdfa_input in tests/corpus/real/luatex.pdf tests/corpus/real/tug2003-slides.pdf; do
  "$build/bench/pdfa_bench" "$pdfa_input" 2 --runs 1 > "$work/pdfa.txt"
  pdfa_ms=$(tail -n 1 "$work/pdfa.txt" | cut -f2)
  pdfa_rss=$(awk -F'\t' '$1 == "peak_rss_kib" { print $2 }' "$work/pdfa.txt")
  gs_ms=$(millis gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dPDFA=2 -dPDFACompatibilityPolicy=1 \
    -sColorConversionStrategy=RGB -sOutputFile="$work/pdfa-gs.pdf" "$pdfa_input")
  echo "pdfa_bench $(basename "$pdfa_input") ${pdfa_ms} ms (peak RSS ${pdfa_rss} KiB), gs pdfwrite ${gs_ms} ms, ratio $(ratio "$pdfa_ms" "$gs_ms")"
done

echo "== save a page with a 4 MB content stream with AES-256, against qpdf --encrypt user owner 256"
python3 - "$work/stream-4mb.pdf" <<'PY'
import sys
line = b"100 100 m 500 700 l S\n"
data = line * (4 * 1024 * 1024 // len(line) + 1)
objs = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"]
out, offsets = b"%PDF-1.4\n", []
for number, body in enumerate(objs, 1):
    offsets.append(len(out))
    out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 5\n0000000000 65535 f \n" + b"".join(b"%010d 00000 n \n" % o for o in offsets)
out += b"trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % xref
open(sys.argv[1], "wb").write(out)
PY
for security in none aes256; do
  "$build/bench/save_bench" --security "$security" "$work/stream-4mb.pdf" "$work" |
    grep -E "^(security|save_ms|qpdf_ms|time_ratio)" | paste -s -d ' '
done

echo "== docx package: pages of 50 paragraphs of 10 runs and a 5x5 table streamed into a docx, against python-docx building the same body"
mkdir -p "$work/docx"
"$build/bench/docx_package_bench" 200 "$work/docx" | tee "$work/docx200.txt"
"$build/bench/docx_package_bench" 2000 "$work/docx" | tee "$work/docx2000.txt"
docx_figure() { grep "^$2" "$work/$1" | cut -f2; }
python_ms=$(/usr/bin/python3 bench/docx_package_bench.py 200 "$work/docx/python.docx")
echo "200 pages: docx_package_bench $(docx_figure docx200.txt total_ms) ms, python-docx ${python_ms} ms, ratio $(ratio "$(docx_figure docx200.txt total_ms)" "$python_ms") (target 0.1)"
echo "peak RSS: 200 pages $(docx_figure docx200.txt peak_rss_kib) KiB, 2000 pages $(docx_figure docx2000.txt peak_rss_kib) KiB, ratio $(ratio "$(docx_figure docx2000.txt peak_rss_kib)" "$(docx_figure docx200.txt peak_rss_kib)") (target 1.2)"
echo "== extraction: capture, coalescing and the three filter passes over pages 1-40, against mutool draw -F stext and pdftotext -bbox-layout (target 1.5)"
"$build/bench/extract_bench" "$pdf" 1-40

echo "== pipeline: pages 1-40 laid out as whole-page PNG images at 96 dpi (kind 10 without layout), against pdftoppm -png and mutool draw"
mkdir -p "$work/pipeline" "$work/pipeline-poppler" "$work/pipeline-mutool"
"$build/bench/pipeline_bench" --no-layout --out "$work/pipeline" "$pdf" 1-40 10 96 | tail -n 3 | tee "$work/pipeline.txt"
ours_ms=$(tail -n 1 "$work/pipeline.txt" | grep -oE '[0-9]+(\.[0-9]+)?' | head -n 1)
poppler_ms=$(millis pdftoppm -r 96 -f 1 -l 40 -png "$pdf" "$work/pipeline-poppler/page")
mutool_ms=$(millis mutool draw -q -r 96 -o "$work/pipeline-mutool/page-%d.png" "$pdf" 1-40)
echo "pipeline_bench kind 10 ${ours_ms} ms, pdftoppm ${poppler_ms} ms (ratio $(ratio "$ours_ms" "$poppler_ms"), target 1.0), mutool draw ${mutool_ms} ms (ratio $(ratio "$ours_ms" "$mutool_ms"), target 1.5)"
echo "== pipeline: pages 1-40 laid out as plain text (kind 3), against pdftotext -layout (pages the pipeline cannot lay out are counted)"
"$build/bench/pipeline_bench" "$pdf" 1-40 3 96 | tail -n 3 | tee "$work/pipeline-text.txt"
ours_ms=$(tail -n 1 "$work/pipeline-text.txt" | grep -oE '[0-9]+(\.[0-9]+)?' | head -n 1)
text_ms=$(millis pdftotext -layout -f 1 -l 40 "$pdf" "$work/pipeline-text.txt.out")
echo "pipeline_bench kind 3 ${ours_ms} ms, pdftotext -layout ${text_ms} ms (ratio $(ratio "$ours_ms" "$text_ms"), target 3)"

echo "== export: pages 1-40 laid out once (word-processing mode), then exported to a null docx-unit writer, against pdftotext -layout (target 0.5)"
"$build/bench/export_bench" "$pdf" 1-40
echo "== pptx convert: pages 1-40 laid out and written as slides, against LibreOffice's PDF import writing pptx (targets: ratio 0.5, writer share 15 %, RSS growth 10 to 40 pages under 20 MB)"
for source in "$pdf" tests/corpus/real/tug2003-slides.pdf; do
  "$build/bench/pptx_convert_bench" "$source" 1-40 "$work/pptx-bench.pptx" |
    grep -vE '^[0-9]+	' || true
done
echo "== hwpx convert: pages 1-40 of luatex.pdf and all of tug2003-slides laid out and written by the HWPX writer (convert --direct), against LibreOffice's PDF import writing ODT (targets: ratio 0.5, writer share 15 %, RSS growth 40 to 324 pages at most 3x the section bytes added)"
"$build/bench/hwpx_convert_bench" "$pdf" 1-40 "$work/hwpx-bench.hwpx" | grep -vE '^[0-9]+	' || true
"$build/bench/hwpx_convert_bench" tests/corpus/real/tug2003-slides.pdf 1-10000 "$work/hwpx-slides.hwpx" |
  grep -vE '^[0-9]+	' || true
"$build/bench/hwpx_convert_bench" --no-office "$pdf" 1-324 "$work/hwpx-324.hwpx" | grep -E 'peak|ms per page' || true
echo "== pages convert: pages 1-40 of luatex.pdf and all of tug2003-slides laid out and written by the Pages writer (convert --direct), against LibreOffice's PDF import writing ODT (targets: ratio 0.5, writer share 15 %, RSS growth 40 to 324 pages under 20 MB)"
"$build/bench/pages_convert_bench" "$pdf" 1-40 "$work/pages-bench.pages" | grep -vE '^[0-9]+	' || true
"$build/bench/pages_convert_bench" tests/corpus/real/tug2003-slides.pdf 1-10000 "$work/pages-slides.pages" |
  grep -vE '^[0-9]+	' || true
"$build/bench/pages_convert_bench" --no-office "$pdf" 1-324 "$work/pages-324.pages" | grep -E 'peak|ms per page' || true
echo "== web writers: pages 1-40 to txt, rtf, html and epub (layout and writer in-process), against pdftotext -layout, mutool draw -F txt and LibreOffice (targets: txt 2x pdftotext, the others 0.5x LibreOffice, writer share 0.15)"
mkdir -p "$work/web" "$work/web-office"
qpdf --empty --pages "$pdf" 1-40 -- "$work/web/first40.pdf" || cp "$pdf" "$work/web/first40.pdf"
for format in txt rtf html epub; do
  "$build/bench/web_convert_bench" "$format" "$pdf" 1-40 "$work/web/out.$format" | tee "$work/web/$format.txt" | paste -s -d ' '
done
web_ms() { awk -F'\t' '/^ms per page/ { print $2 }' "$work/web/$1.txt"; }
per_page() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 40 }'; }
pdftotext_ms=$(millis pdftotext -layout -f 1 -l 40 "$pdf" "$work/web/poppler.txt")
mutool_ms=$(millis mutool draw -q -F txt -o "$work/web/mutool.txt" "$pdf" 1-40)
echo "txt: ours $(web_ms txt) ms/page, pdftotext -layout $(per_page "$pdftotext_ms") ms/page (ratio $(ratio "$(web_ms txt)" "$(per_page "$pdftotext_ms")"), target 2), mutool draw -F txt $(per_page "$mutool_ms") ms/page"
for format in rtf epub; do
  office_ms=$(millis soffice --headless --infilter=writer_pdf_import --convert-to "$format" --outdir "$work/web-office" "$work/web/first40.pdf")
  echo "$format: ours $(web_ms "$format") ms/page, soffice $(per_page "$office_ms") ms/page (ratio $(ratio "$(web_ms "$format")" "$(per_page "$office_ms")"), target 0.5)"
done
office_ms=$(millis soffice --headless --convert-to html --outdir "$work/web-office" "$work/web/first40.pdf")
echo "html: ours $(web_ms html) ms/page, soffice $(per_page "$office_ms") ms/page (ratio $(ratio "$(web_ms html)" "$(per_page "$office_ms")"), target 0.5)"
echo "== xlsx convert: pages 1-40 laid out for the sheet output and written as sheets, modes 0 and 1 (no Debian tool makes a spreadsheet from a PDF: figures stand alone; targets: writer share 15 %, RSS growth 10 to 40 pages under 20 MB); synthetic sheet grids measure the writer alone"
for source in "$pdf" tests/corpus/lo-sheet.pdf; do
  for mode in 0 1; do
    echo "$source, mode $mode:"
    "$build/bench/xlsx_convert_bench" "$source" 1-40 "$mode" "$work/xlsx-bench.xlsx" | grep -vE '^[0-9]+	' || true
  done
done
for mode in 0 1; do
  echo "synthetic grids, mode $mode:"
  "$build/bench/xlsx_convert_bench" --synthetic synthetic 1-40 "$mode" "$work/xlsx-synthetic.xlsx" | grep -vE '^[0-9]+	' || true
done

echo "== docx fidelity: the corpus's report, office, TeX, manual, slide and scan files converted to docx, against LibreOffice's PDF import writing docx (targets: 0.3 s per page and not above the peer, text F1 0.95 on born-digital files, SSIM 0.85, peak RSS of all of luatex.pdf 1.5x its first 40 pages)"
/usr/bin/python3 bench/docx_fidelity.py "$build" "$work/docx-fidelity"

echo "== sheet grids, form fields and frame regions: the sheet builder (kind 8, earlier stages untimed), form-field recognition and frame regions over rl-tables, lo-sheet, lo-landscape, rl-form flattened by qpdf and all of the PDF, against pdftotext -layout (builder target 0.5) and -bbox-layout (recognition target 1.0); then peak memory on a page of 100,000 text runs"
qpdf --flatten-annotations=all tests/corpus/rl-form.pdf "$work/rl-form-flat.pdf" || cp tests/corpus/rl-form.pdf "$work/rl-form-flat.pdf"
"$build/bench/sheet_forms_bench" tests/corpus/rl-tables.pdf tests/corpus/lo-sheet.pdf tests/corpus/lo-landscape.pdf \
  "$work/rl-form-flat.pdf" "$pdf"
"$build/bench/sheet_forms_bench" --many-runs

echo "== font subsets: DejaVu Sans, a uming.ttc member, NimbusSans and a Noto CJK member cut to the glyphs of 1,000 characters, against hb-subset and pyftsubset; 500 requests of two new characters embedded into one font (targets: within hb-subset's time, far ahead of pyftsubset; 500 requests under 1 s)"
"$build/bench/font_subset_bench" --runs 3

echo "== optimize: unused objects, resources, JPEG where smaller and a full save with object streams, against qpdf --optimize-images --object-streams=generate (target 1.5x qpdf's time)"
for source in tests/corpus/real/tug2003-slides.pdf "$pdf"; do
  ours_ms=$("$build/bench/optimize_bench" "$source" | tee "$work/optimize.txt" | tail -n 1 | cut -f2)
  grep -E '^size' "$work/optimize.txt" | sed "s|^|$(basename "$source") ours |"
  qpdf_ms=$(millis qpdf --optimize-images --object-streams=generate "$source" "$work/optimize-qpdf.pdf")
  echo "$(basename "$source"): optimize_bench ${ours_ms} ms, qpdf ${qpdf_ms} ms (ratio $(ratio "$ours_ms" "$qpdf_ms"), target 1.5), qpdf size $(stat -c %s "$work/optimize-qpdf.pdf") of $(stat -c %s "$source") (ratio $(ratio "$(stat -c %s "$work/optimize-qpdf.pdf")" "$(stat -c %s "$source")"))"
done

echo "== cleanup: hidden-text analysis (each page drawn once without its text), removal and a full save, then one redaction per page and a full save, over luatex.pdf, against pdftoppm -r 72 of all pages (target 2x pdftoppm's time); peak memory"
ours_ms=$("$build/bench/cleanup_bench" tests/corpus/real/luatex.pdf | tee "$work/cleanup.txt" | tail -n 1 | cut -f2)
grep -E '^(analysis|removal|save|redaction|peak)' "$work/cleanup.txt" | sed "s|^|luatex.pdf cleanup |"
pdftoppm_ms=$(millis pdftoppm -r 72 tests/corpus/real/luatex.pdf "$work/cleanup-page")
rm -f "$work"/cleanup-page*
echo "luatex.pdf: cleanup_bench ${ours_ms} ms, pdftoppm -r 72 ${pdftoppm_ms} ms (ratio $(ratio "$ours_ms" "$pdftoppm_ms"), target 2)"

echo "== ocr: each scan at 300 dpi (gray, pdftoppm) recognised into a layout page, cold (engine start included) and warm, against the tesseract program on the same pixels with the same language and OMP_THREAD_LIMIT (target 1.2)"
export OMP_THREAD_LIMIT=${OMP_THREAD_LIMIT:-1}
mkdir -p "$work/ocr"
ocr_images=()
for scan in scan-jpeg scan-ccitt-g4 scan-jpx; do
  pdftoppm -r 300 -gray -png -singlefile "tests/corpus/$scan.pdf" "$work/ocr/$scan"
  ocr_images+=("$work/ocr/$scan.png")
done
"$build/bench/ocr_bench" "${ocr_images[@]}" | tee "$work/ocr/ours.txt"
tesseract_ms=0
for image in "${ocr_images[@]}"; do
  page_ms=$(millis tesseract "$image" - -l eng)
  echo "tesseract $(basename "$image") ${page_ms} ms"
  tesseract_ms=$((tesseract_ms + page_ms))
done
ocr_figure() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$work/ocr/ours.txt"; }
ocr_pages=${#ocr_images[@]}
echo "OMP_THREAD_LIMIT=${OMP_THREAD_LIMIT}, peak RSS $(ocr_figure peak_rss_kib) KiB"
echo "ocr per page: cold $(awk -v a="$(ocr_figure cold_total_ms)" -v n="$ocr_pages" 'BEGIN { printf "%.0f", a / n }') ms, warm $(awk -v a="$(ocr_figure warm_total_ms)" -v n="$ocr_pages" 'BEGIN { printf "%.0f", a / n }') ms, tesseract $((tesseract_ms / ocr_pages)) ms; ratio cold $(ratio "$(ocr_figure cold_total_ms)" "$tesseract_ms"), warm $(ratio "$(ocr_figure warm_total_ms)" "$tesseract_ms") (target 1.2)"

echo "== ocr --searchable: each scan made searchable in place by an OCR session (English, 144 dpi: render, recognise, export, replace), against the tesseract program writing a PDF from the same 144-dpi page images (target 1.3)"
searchable_images=()
for scan in scan-jpeg scan-ccitt-g4 scan-jpx; do
  pdftoppm -r 144 -png -singlefile "tests/corpus/$scan.pdf" "$work/ocr/$scan-144"
  searchable_images+=("$work/ocr/$scan-144.png")
done
"$build/bench/ocr_bench" --searchable tests/corpus/scan-jpeg.pdf tests/corpus/scan-ccitt-g4.pdf tests/corpus/scan-jpx.pdf | tee "$work/ocr/searchable.txt"
tesseract_pdf_ms=0
for image in "${searchable_images[@]}"; do
  page_ms=$(millis tesseract "$image" "$work/ocr/$(basename "$image" .png)-tess" -l eng pdf)
  echo "tesseract pdf $(basename "$image") ${page_ms} ms"
  tesseract_pdf_ms=$((tesseract_pdf_ms + page_ms))
done
searchable_figure() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$work/ocr/searchable.txt"; }
searchable_pages=${#searchable_images[@]}
echo "searchable peak RSS $(searchable_figure peak_rss_kib) KiB"
echo "searchable per page: ours $(searchable_figure searchable_ms_per_page) ms, tesseract pdf $((tesseract_pdf_ms / searchable_pages)) ms; ratio $(ratio "$(awk -v a="$(searchable_figure searchable_ms_per_page)" -v n="$searchable_pages" 'BEGIN { printf "%.0f", a * n }')" "$tesseract_pdf_ms") (target 1.3)"

echo "== compare: the file against an edited copy (10 pages changed, one deleted), without and with the side-by-side output, against comparepdf -c text and -c appearance (target 2)"
"$build/bench/compare_bench" --runs 3 "$pdf"

# Stamping every page with the host beside qpdf --overlay of a one-page stamp.
bench/stamp_bench.sh "$build" "$pdf"
