#!/usr/bin/env bash
# Runs every benchmark program over the real-world corpus file next to the
# Debian tools that do the same work, in one run, and prints their figures.
#
#   bench/run_all.sh [BUILD-FOLDER] [PDF]
#
# Defaults: build/ and tests/corpus/real/luatex.pdf. Needs qpdf, mutool and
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

echo "== text: text page of every page, against pdftotext and mutool draw -F txt"
"$build/bench/textpage_bench" --compare "$pdf"

echo "== save: full save with object streams, against qpdf --object-streams=generate"
"$build/bench/save_bench" "$pdf"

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

echo "== grid analysis: parse and analyse every page (with a generated 100x100 grid and 20,000 hairlines), against mutool trace and pdftotext -bbox-layout"
"$build/bench/grid_analysis_bench" "$pdf" tests/corpus/rl-tables.pdf tests/corpus/lo-sheet.pdf tests/corpus/lo-report.pdf \
  tests/corpus/tex-article.pdf
echo "== fonts: catalogue build, the corpus's font names matched first and cached, paragraph substitution, against fc-match"
"$build/bench/font_match_bench" tests/corpus/*.pdf tests/corpus/real/*.pdf
echo "== extraction: capture, coalescing and the three filter passes over pages 1-40, against mutool draw -F stext and pdftotext -bbox-layout (target 1.5)"
"$build/bench/extract_bench" "$pdf" 1-40
