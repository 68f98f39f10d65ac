#!/usr/bin/env bash
# EPUB, HTML and RTF conversions through the example host next to
# pdftotext of the same pages, in one run: the fastest wall time and the
# least CPU time (user and system, from the child's resource use) of RUNS
# runs each, on the machine's default thread count and on one thread
# (VANTREL_THREADS=1), with the ratios to pdftotext's. With a second host
# ("before") every figure of ours is taken for both, round by round, so
# that the machine's load hits both alike.
#
#   bench/web_speed.sh [BUILD-FOLDER] [BEFORE-HOST] [PDF:PAGES...]
#
# Defaults: build/, no second host, tests/corpus/real/luatex.pdf:1-40 and
# tests/corpus/real/tug2003-slides.pdf:1-13. RUNS=N (default 15).
set -uo pipefail
default_files=(tests/corpus/real/luatex.pdf:1-40 tests/corpus/real/tug2003-slides.pdf:1-13)
source "$(dirname "$0")/host_bench_args.sh"
runs=${RUNS:-15}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores, best of $runs"

# "wall cpu" of the fastest and least run of THREADS OUT COMMAND...
# (THREADS "-" leaves VANTREL_THREADS unset; OUT is removed before each run).
measure() {
  python3 - "$runs" "$@" <<'PY'
import os, shutil, subprocess, sys, time
runs, threads, out, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
env = dict(os.environ)
env.pop("VANTREL_THREADS", None)
if threads != "-":
    env["VANTREL_THREADS"] = threads
wall = cpu = float("inf")
for _ in range(runs):
    shutil.rmtree(out, ignore_errors=True)
    if os.path.exists(out):
        os.remove(out)
    start = time.perf_counter()
    child = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    wall = min(wall, time.perf_counter() - start)
    cpu = min(cpu, usage.ru_utime + usage.ru_stime)
print(f"{wall:.4f} {cpu:.4f}")
PY
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

for entry in "${files[@]}"; do
  pdf=${entry%%:*}
  range=${entry##*:}
  first=${range%%-*}
  last=${range##*-}
  read -r pw pc < <(measure - "$work/peer.txt" pdftotext -f "$first" -l "$last" "$pdf" "$work/peer.txt")
  echo "== $(basename "$pdf") pages $range: pdftotext wall $pw s, cpu $pc s"
  for fmt in epub html rtf; do
    args=(--pages "$range" --quiet)
    [ $fmt = html ] && args+=(--format html)
    for threads in - 1; do
      label="default threads"
      [ "$threads" = 1 ] && label="1 thread"
      line=""
      for who in ours before; do
        host="$build/bin/vantrel"
        [ $who = before ] && host=$before
        [ -z "$host" ] && continue
        read -r w c < <(measure "$threads" "$work/out.$fmt" "$host" convert "$pdf" "$work/out.$fmt" "${args[@]}")
        line="$line  $who wall $w s ($(ratio "$w" "$pw")x) cpu $c s ($(ratio "$c" "$pc")x)"
      done
      printf "  %-4s %-15s%s\n" "$fmt" "$label" "$line"
    done
  done
done
