#!/usr/bin/env bash
# Converts the hostile-size PDFs (a million glyphs, a million path segments,
# a 100000 x 100000 image, forms nested 10000 levels, 1 GiB of zeros after
# Flate; made by hostile_pdfs.py in a temporary folder) to each writer with
# the example host, each run under `ulimit -v` of 4 GiB, and prints per run
# the exit status, the seconds (wall and user) and the peak resident
# memory. Next to them, pdftotext and mutool over the same files, for scale.
#
#   bench/hostile_sizes_bench.sh [BUILD] [FORMATS]
#
# BUILD defaults to build; FORMATS to "txt docx xlsx pptx html".
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
formats="${2:-txt docx xlsx pptx html}"
host="$build/bin/vantrel"
work="$(mktemp -d "${TMPDIR:-/tmp}/hostile-XXXXXX")"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/hostile_pdfs.py" "$work/in"

# One run: NAME then the command; prints NAME, status, seconds, peak KiB.
measure() {
  local name="$1"; shift
  local stats="$work/time.txt"
  ( ulimit -v 4194304; /usr/bin/time -o "$stats" -f "%e %U %M" timeout 300 "$@" >/dev/null 2>&1 )
  local status=$?
  read -r seconds user peak < <(tail -1 "$stats")
  printf "%-28s status %3d  %8.2f s (%7.2f s user)  %8d KiB\n" "$name" "$status" "$seconds" "$user" "$peak"
}

for pdf in "$work"/in/*.pdf; do
  base="$(basename "$pdf" .pdf)"
  for format in $formats; do
    out="$work/out-$base.$format"
    [[ "$format" == html ]] && out="$work/out-$base-html"
    measure "$base -> $format" "$host" convert "$pdf" "$out" --format "$format" --quiet
    rm -rf "$out"
  done
  measure "$base pdftotext" pdftotext "$pdf" "$work/peer.txt"
  measure "$base mutool text" mutool draw -q -F txt -o "$work/peer.txt" "$pdf"
done
