#!/usr/bin/env bash
# Whole conversions through the example host next to the Debian tools that
# do the same work, in one run: text, EPUB, HTML and RTF against pdftotext,
# docx per page on 1 and 8 threads, PNG page images at 150 dpi against
# mutool draw, extraction and layout against mutool draw -F stext, and a
# one-page conversion's time and peak resident memory against mutool
# convert. With a second host ("before"), every figure of ours is taken for
# both, one after the other, so that the machine's load hits both alike.
#
#   bench/conversion_speed.sh [BUILD-FOLDER] [BEFORE-HOST] [PDF...]
#
# Defaults: build/, no second host, and the multi-page files of
# tests/corpus/real. Pages 1-40 of each file (fewer when it has fewer).
# SECTIONS=text times only the text outputs (txt, EPUB, HTML, RTF against
# pdftotext), SECTIONS=images only the PNG page images against mutool draw;
# RUNS=N keeps the fastest of N runs of every timed command
# (default 1), which steadies the figures on a loaded machine.
set -uo pipefail
default_files=(tests/corpus/real/luatex.pdf tests/corpus/real/tug2003-slides.pdf)
source "$(dirname "$0")/host_bench_args.sh"
host="$build/bin/vantrel"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

sections=${SECTIONS:-all}
runs=${RUNS:-1}

# "seconds peak-KiB" of a command, its output dropped: the fastest of the
# runs. With --fresh PATH first, PATH is removed before every run. The
# seconds come from the shell's microsecond clock (time's own figure has
# hundredths only, a tenth of a short run).
measure() {
  local best="" i line fresh="" start end
  if [ "$1" = --fresh ]; then
    fresh=$2
    shift 2
  fi
  for ((i = 0; i < runs; ++i)); do
    [ -n "$fresh" ] && rm -rf "$fresh"
    start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    line="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }') $(tail -1 "$work/time")"
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then best=$line; fi
  done
  echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
per_page() { awk -v a="$1" -v n="$2" 'BEGIN { printf "%.4f", a / n }'; }

# One of our conversions: "seconds peak-KiB" for HOST THREADS PDF OUT ARGS...
ours() {
  local bin=$1 threads=$2 pdf=$3 out=$4
  shift 4
  VANTREL_THREADS=$threads measure --fresh "$out" "$bin" convert "$pdf" "$out" --quiet "$@"
}

report() {  # LABEL OURS-SECONDS PEER-SECONDS PAGES [BEFORE-SECONDS]
  local line
  line=$(printf "  %-34s ours %7.3f s (%s s/page)  peer %7.3f s  ratio %s" "$1" "$2" "$(per_page "$2" "$4")" "$3" \
    "$(ratio "$2" "$3")")
  [ -n "${5:-}" ] && line="$line  before $(printf %.3f "$5") s (x$(ratio "$5" "$2") faster now)"
  echo "$line"
}

for pdf in "${files[@]}"; do
  total=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/{print $2}')
  last=$((total < 40 ? total : 40))
  range="1-$last"
  echo "== $(basename "$pdf"): pages $range"

  if [ "$sections" = images ]; then
    read -r peer _ < <(measure mutool draw -q -r 150 -o "$work/m%d.png" "$pdf" "$range")
    read -r t _ < <(ours "$host" 1 "$pdf" "$work/img" --format images --dpi 150 --pages "$range")
    b=""
    [ -n "$before" ] && read -r b _ < <(ours "$before" 1 "$pdf" "$work/before-img" --format images --dpi 150 --pages "$range")
    report "PNG 150 dpi (1 thread) vs mutool draw" "$t" "$peer" "$last" "$b"
    continue
  fi
  read -r peer _ < <(measure pdftotext -f 1 -l "$last" "$pdf" "$work/peer.txt")
  for fmt in txt epub html rtf; do
    args=(--pages "$range")
    [ $fmt = html ] && args+=(--format html)
    read -r t _ < <(ours "$host" 1 "$pdf" "$work/out.$fmt" "${args[@]}")
    b=""
    [ -n "$before" ] && read -r b _ < <(ours "$before" 1 "$pdf" "$work/before.$fmt" "${args[@]}")
    report "$fmt (1 thread) vs pdftotext" "$t" "$peer" "$last" "$b"
  done
  [ "$sections" = text ] && continue

  docx1=""
  for threads in 1 8; do
    read -r t _ < <(ours "$host" $threads "$pdf" "$work/out.docx" --pages "$range")
    b=""
    [ -n "$before" ] && read -r b _ < <(ours "$before" $threads "$pdf" "$work/before.docx" --pages "$range")
    report "docx on $threads thread(s)" "$t" 0 "$last" "$b"
    [ "$threads" = 1 ] && docx1=$t
  done
  echo "  docx speed-up, 8 threads against 1: x$(ratio "$docx1" "$t")"
  for fmt in xlsx pptx; do
    read -r t1 _ < <(ours "$host" 1 "$pdf" "$work/out.$fmt" --pages "$range")
    read -r t8 _ < <(ours "$host" 8 "$pdf" "$work/out8.$fmt" --pages "$range")
    echo "  $fmt: 1 thread $t1 s, 8 threads $t8 s (x$(ratio "$t1" "$t8"))"
  done

  read -r peer _ < <(measure mutool draw -q -r 150 -o "$work/m%d.png" "$pdf" "$range")
  read -r t _ < <(ours "$host" 1 "$pdf" "$work/img" --format images --dpi 150 --pages "$range")
  b=""
  [ -n "$before" ] && read -r b _ < <(ours "$before" 1 "$pdf" "$work/before-img" --format images --dpi 150 --pages "$range")
  report "PNG 150 dpi (1 thread) vs mutool draw" "$t" "$peer" "$last" "$b"
  read -r t8 _ < <(ours "$host" 8 "$pdf" "$work/img8" --format images --dpi 150 --pages "$range")
  echo "  PNG 150 dpi on 8 threads: $t8 s"

  if [ -x "$build/bench/extract_bench" ]; then
    echo "  extraction and layout (bench programs, against mutool draw -F stext):"
    "$build/bench/extract_bench" "$pdf" "$range" 2>&1 | tail -3 | sed 's/^/    /'
    "$build/bench/layout_bench" "$pdf" "$range" 2>&1 | tail -3 | sed 's/^/    /'
  fi

  read -r mt mm < <(measure mutool convert -o "$work/one-mutool.txt" "$pdf" 1)
  read -r ot om < <(ours "$host" 1 "$pdf" "$work/one.txt" --pages 1)
  line="  one page to text: ours $ot s, $((om / 1024)) MiB peak; mutool convert $mt s, $((mm / 1024)) MiB"
  if [ -n "$before" ]; then
    read -r bt bm < <(ours "$before" 1 "$pdf" "$work/one-before.txt" --pages 1)
    line="$line; before $bt s, $((bm / 1024)) MiB"
  fi
  echo "$line"
  read -r ot om < <(ours "$host" 1 "$pdf" "$work/one.docx" --pages 1)
  echo "  one page to docx: ours $ot s, $((om / 1024)) MiB peak"
done
