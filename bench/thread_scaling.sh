#!/usr/bin/env bash
# Whole conversions through the host on 1, 2, 4 and 8 threads, pinned to
# cores 0-7: txt, RTF, docx and PNG page images (150 dpi) of the first 40
# pages of each file. The runs are interleaved (every format, thread count
# and host once per round) so that the machine's load hits them alike, and
# the fastest of the rounds is kept. With a second host ("before"), both
# are timed in every round.
#
#   bench/thread_scaling.sh [BUILD-FOLDER] [BEFORE-HOST] [PDF...]
#
# Defaults: build/, no second host, tests/corpus/real/luatex.pdf and
# tug2003-slides.pdf. ROUNDS=N (default 7), THREADS="1 2 4 8",
# FORMATS="txt rtf docx png", CORES=0-7.
set -uo pipefail
default_files=(tests/corpus/real/luatex.pdf tests/corpus/real/tug2003-slides.pdf)
source "$(dirname "$0")/host_bench_args.sh"
host="$build/bin/vantrel"
rounds=${ROUNDS:-7}
threads_list=${THREADS:-1 2 4 8}
formats=${FORMATS:-txt rtf docx png}
cores=${CORES:-0-7}
hosts=(after)
[ -n "$before" ] && hosts=(before after)

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; pinned to $cores; best of $rounds"

# Seconds of one conversion: HOST THREADS PDF RANGE FORMAT.
run_once() {
  local bin=$1 threads=$2 pdf=$3 range=$4 fmt=$5 out start end
  local args=(--quiet --pages "$range")
  out="$work/out.$fmt"
  [ "$fmt" = png ] && { out="$work/img"; args+=(--format images --image-format png --dpi 150); }
  rm -rf "$out"
  start=$EPOCHREALTIME
  VANTREL_THREADS=$threads taskset -c "$cores" "$bin" convert "$pdf" "$out" "${args[@]}" >/dev/null 2>&1
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}

declare -A best
for pdf in "${files[@]}"; do
  total=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/{print $2}')
  last=$((total < 40 ? total : 40))
  name=$(basename "$pdf" .pdf)
  for ((round = 0; round < rounds; ++round)); do
    for fmt in $formats; do
      for threads in $threads_list; do
        for who in "${hosts[@]}"; do
          bin=$host
          [ "$who" = before ] && bin=$before
          t=$(run_once "$bin" "$threads" "$pdf" "1-$last" "$fmt")
          key="$name/$fmt/$threads/$who"
          if [ -z "${best[$key]:-}" ] || awk -v a="$t" -v b="${best[$key]}" 'BEGIN { exit !(a < b) }'; then
            best[$key]=$t
          fi
        done
      done
    done
  done
  echo "== $name: pages 1-$last (milliseconds; ratio = 1 thread / N threads)"
  for fmt in $formats; do
    for who in "${hosts[@]}"; do
      line=$(printf "  %-5s %-6s" "$fmt" "$who")
      one=${best[$name/$fmt/1/$who]:-}
      for threads in $threads_list; do
        t=${best[$name/$fmt/$threads/$who]}
        line="$line $(awk -v t="$t" -v o="$one" -v n="$threads" \
          'BEGIN { if (o > 0) printf "%2dt %6.1f (x%.2f)", n, t * 1000, o / t; else printf "%2dt %6.1f", n, t * 1000 }')"
      done
      echo "$line"
    done
  done
done
