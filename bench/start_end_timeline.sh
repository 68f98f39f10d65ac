#!/usr/bin/env bash
# The fixed start and end of whole conversions through the host, from the
# kernel's view of the calling process (perf syscall tracepoints, no timer
# of its own): from exec to the opening of the staged output (library load,
# document open, the task's set-up), from there to the commit of the output
# (pages and save), and from the commit to exit (the release of the task
# and the host's end). The median of the rounds, milliseconds.
#
#   bench/start_end_timeline.sh [HOST...]
#
# Defaults: build/bin/vantrel. PDFS (default luatex pages 1-40 and
# tug2003-slides), FORMATS (default "txt html docx xlsx png"), THREADS
# (default 8), ROUNDS (default 5). Needs perf with tracepoint access.
set -uo pipefail
cd "$(dirname "$0")/.."
hosts=("$@")
[ ${#hosts[@]} -eq 0 ] && hosts=(build/bin/vantrel)
pdfs=${PDFS:-tests/corpus/real/luatex.pdf tests/corpus/real/tug2003-slides.pdf}
formats=${FORMATS:-txt html docx xlsx png}
threads=${THREADS:-8}
rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
events=syscalls:sys_enter_brk,syscalls:sys_enter_openat,syscalls:sys_enter_mkdir,syscalls:sys_enter_rename,syscalls:sys_enter_exit_group

# "start run end" milliseconds of one conversion: HOST PDF FORMAT.
run_once() {
  local bin=$1 pdf=$2 fmt=$3 out args=(--quiet --pages 1-40)
  local total
  total=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/{print $2}')
  [ "${total:-0}" -lt 40 ] && args=(--quiet --pages "1-$total")
  out="$work/out.$fmt"
  [ "$fmt" = png ] && { out="$work/img"; args+=(--format images --image-format png --dpi 150); }
  rm -rf "$out"
  VANTREL_THREADS=$threads perf record -q -e "$events" -o "$work/trace" "$bin" convert "$pdf" "$out" "${args[@]}" \
    >/dev/null 2>&1
  perf script -i "$work/trace" -F time,event,trace 2>/dev/null | awk -v name="$(basename "$out")" '
    NR == 1 { exec = $1 + 0 }
    # The staged output: a file (created exclusively) or a folder.
    ((/sys_enter_openat/ && /O_CREAT\|O_EXCL/) || /sys_enter_mkdir/) && index($0, "/." name ".") && !staged {
      staged = $1 + 0
    }
    /sys_enter_rename/ { commit = $1 + 0 }
    /sys_enter_exit_group/ { done = $1 + 0 }
    END { if (staged && commit && done) printf "%.1f %.1f %.1f\n", (staged - exec) * 1000, (commit - staged) * 1000, (done - commit) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }

echo "load: $(cut -d' ' -f1-3 /proc/loadavg); $threads threads; median of $rounds (ms: exec->staged, staged->commit, commit->exit)"
for pdf in $pdfs; do
  for fmt in $formats; do
    for bin in "${hosts[@]}"; do
      : >"$work/rows"
      for ((round = 0; round < rounds; ++round)); do run_once "$bin" "$pdf" "$fmt" >>"$work/rows"; done
      printf "  %-16s %-5s %-28s start %6s  run %7s  end %6s\n" "$(basename "$pdf" .pdf)" "$fmt" "$bin" \
        "$(cut -d' ' -f1 "$work/rows" | median)" "$(cut -d' ' -f2 "$work/rows" | median)" \
        "$(cut -d' ' -f3 "$work/rows" | median)"
    done
  done
done
