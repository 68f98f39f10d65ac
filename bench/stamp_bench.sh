#!/usr/bin/env bash
# Stamps every page of a PDF (default real/luatex.pdf, 324 pages) with the
# example host: "CONFIDENTIAL" at 45 degrees, half transparent, behind the
# text, and a "Page n of N" footer, saved. Next to it qpdf --overlay lays a
# one-page stamp that the project wrote (the first stamped page) over every
# page of the same file. Prints the seconds and peak resident memory of
# each, for the first 40 pages and for the whole file; the ratio to qpdf
# (target at most 2) comes last.
#
#   bench/stamp_bench.sh [BUILD] [PDF]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
pdf="${2:-tests/corpus/real/luatex.pdf}"
host="$build/bin/vantrel"
work="$(mktemp -d "${TMPDIR:-/tmp}/stamp-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# NAME then the command: prints and keeps "seconds peak-KiB".
measure() {
  local name="$1"; shift
  /usr/bin/time -o "$work/time.txt" -f "%e %M" "$@" >/dev/null 2>&1
  read -r seconds peak < "$work/time.txt"
  printf "%-24s %8.2f s  %8d KiB\n" "$name" "$seconds" "$peak" >&2
  echo "$seconds $peak"
}

stamp=(--text CONFIDENTIAL --rotate 45 --opacity 0.5 --behind --footer "Page <<n>> of <<N>>")
qpdf --empty --pages "$pdf" 1-40 -- "$work/first40.pdf"
read -r s40 m40 < <(measure "stamp 40 pages" "$host" stamp "$work/first40.pdf" "$work/out40.pdf" "${stamp[@]}")
read -r sall mall < <(measure "stamp all pages" "$host" stamp "$pdf" "$work/out.pdf" "${stamp[@]}")
qpdf --empty --pages "$work/out.pdf" 1 -- "$work/one.pdf"
read -r q40 _ < <(measure "qpdf --overlay 40 pages" qpdf "$work/first40.pdf" --overlay "$work/one.pdf" --repeat=1 -- "$work/q40.pdf")
read -r qall _ < <(measure "qpdf --overlay all" qpdf "$pdf" --overlay "$work/one.pdf" --repeat=1 -- "$work/q.pdf")
echo "peak RSS: 40 pages ${m40} KiB, all pages ${mall} KiB"
echo "stamp all pages: ours ${sall} s, qpdf --overlay ${qall} s; ratio $(awk -v a="$sall" -v b="$qall" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "0" }') (target 2)"
