#!/usr/bin/env bash
# OCR conversions side by side: one conversion of a corpus scan alone, then
# N (8 by default) at once, each its own host process, cycling through the
# corpus scans; prints the seconds of each phase, the slowest of the N and
# its ratio to the one conversion (the target is within 2.5x on an 8-core
# machine). Next to them, one tesseract run over a page rendered by
# pdftoppm, for scale.
#
#   bench/parallel_ocr_bench.sh [BUILD] [N] [FORMAT]
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
count="${2:-8}"
format="${3:-txt}"
host="$build/bin/vantrel"
corpus="$here/../shared/corpus"
[[ -d "$corpus" ]] || corpus=/work/shared/corpus
scans=("$corpus"/scan-*.pdf)
work="$(mktemp -d "${TMPDIR:-/tmp}/parocr-XXXXXX")"
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
convert_one() {  # INDEX: converts scan INDEX mod the scans into its own output
  local pdf="${scans[$(( $1 % ${#scans[@]} ))]}"
  local start end
  start="$(now)"
  "$host" convert "$pdf" "$work/out-$1.$format" --ocr --quiet >/dev/null 2>&1 || echo "conversion $1 failed" >&2
  end="$(now)"
  echo "$start $end" >"$work/time-$1"
}

echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg), scans: ${#scans[@]}"
convert_one 0  # warms the page cache and the language data
single_start="$(now)"
convert_one 0
single="$(echo "$(now) - $single_start" | bc -l)"
printf "one conversion:           %7.2f s\n" "$single"

start="$(now)"
for ((i = 1; i <= count; ++i)); do convert_one "$i" & done
wait
all="$(echo "$(now) - $start" | bc -l)"
slowest=0
for ((i = 1; i <= count; ++i)); do
  read -r s e <"$work/time-$i"
  slowest="$(echo "if ($e - $s > $slowest) $e - $s else $slowest" | bc -l)"
done
printf "%d at once, all done:     %7.2f s\n" "$count" "$all"
printf "%d at once, the slowest:  %7.2f s  (%.2fx one conversion)\n" "$count" "$slowest" "$(echo "$slowest / $single" | bc -l)"

if command -v tesseract >/dev/null && command -v pdftoppm >/dev/null; then
  pdftoppm -r 300 -f 1 -l 1 -gray "${scans[0]}" "$work/page" >/dev/null 2>&1
  page="$(ls "$work"/page*.pgm 2>/dev/null | head -1)"
  if [[ -n "$page" ]]; then
    start="$(now)"
    OMP_THREAD_LIMIT=1 tesseract "$page" "$work/tess" >/dev/null 2>&1
    printf "tesseract, one page:      %7.2f s\n" "$(echo "$(now) - $start" | bc -l)"
  fi
fi
