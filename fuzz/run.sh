#!/usr/bin/env bash
# Runs libFuzzer targets of a fuzz build for SECONDS each, seeded from their
# seed folders, and prints each one's executions, coverage and finds. A find
# is a crash or sanitizer report, a hang (one input running over 10 s), a
# leak or an out-of-memory (over 2 GB); its reproducer is kept under
# BUILD_DIR/fuzz-artifacts/ and the run fails.
#
#   fuzz/run.sh BUILD_DIR SECONDS [--seeds [TARGET=]FOLDER]... [TARGET...]
#
# A target that finds something is started again on the inputs it has
# collected until its SECONDS are spent, so that one find does not end its
# run; it stops early when it finds the same input again (a crashing seed)
# or after 20 finds. Targets run side by side, FUZZ_JOBS at a time: by
# default a quarter of the cores, at most 8, and no more than the free
# memory holds at each target's 2 GB limit.
#
# The targets are the lines of BUILD_DIR/fuzz/fuzzers.txt (see vantrel_fuzzer
# in cmake/Vantrel.cmake), all of them unless named; a named target that is
# not listed runs with no seeds but --seeds. --seeds FOLDER adds a seed
# folder to every target, --seeds TARGET=FOLDER to that target only. Each
# target's line is also written to BUILD_DIR/fuzz-logs/summary.tsv (name,
# seconds, executions, cov, ft, corpus, finds, reproducers); FUZZ_LOGS names
# another folder for the logs and the summary.
set -euo pipefail

usage="usage: $0 BUILD_DIR SECONDS [--seeds [TARGET=]FOLDER]... [TARGET...]"
build_dir="${1:?$usage}"
seconds="${2:?$usage}"
shift 2
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS must be a positive number" >&2; exit 2; }
extra_seeds=()
while [[ "${1:-}" == --seeds ]]; do
  extra_seeds+=("${2:?--seeds needs a folder}")
  shift 2
done
list="$build_dir/fuzz/fuzzers.txt"
[[ -f "$list" ]] || { echo "fuzz: $list is missing: build the fuzzers first" >&2; exit 2; }

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}"

logs="${FUZZ_LOGS:-$build_dir/fuzz-logs}"
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$logs" "$artifacts"
summary="$logs/summary.tsv"

# run_target NAME PROGRAM SEEDS ARGS: one target; SEEDS ':'-separated,
# ARGS ';'-separated.
run_target() {
  local name="$1" program="$2" seeds="$3" args="$4"
  local work="$build_dir/fuzz-corpus/$name" log="$logs/$name.log"
  mkdir -p "$work"
  : >"$log"
  local -a folders=() options=()
  IFS=: read -r -a folders <<<"$seeds"
  local extra
  for extra in "${extra_seeds[@]}"; do
    if [[ "$extra" == *=* ]]; then
      [[ "${extra%%=*}" == "$name" ]] && folders+=("${extra#*=}")
    else
      folders+=("$extra")
    fi
  done
  IFS=';' read -r -a options <<<"$args"
  local start=$SECONDS executions=0 left=$seconds round=0
  local -a finds=()
  while ((left > 0)); do
    round=$((round + 1))
    local part="$log.part" status=0
    # The first folder takes the inputs the run finds; the seed folders are
    # only read.
    "$program" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$name-" "${options[@]}" "$work" "${folders[@]}" >"$part" 2>&1 || status=$?
    cat "$part" >>"$log"
    local ran
    ran="$(sed -n 's/^stat::number_of_executed_units: *//p' "$part" | tail -n1)"
    [[ -z "$ran" ]] && ran="$(grep -oE '^#[0-9]+' "$part" | tail -n1 | tr -d '#')"
    executions=$((executions + ${ran:-0}))
    ((status == 0)) && break
    local found
    found="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$part" | tail -n1)"
    if [[ -z "$found" ]]; then
      # A failure that left no reproducer (an option refused, a crash at start).
      finds+=("(exit $status, no reproducer)")
      break
    fi
    local seen=0 known
    for known in "${finds[@]}"; do [[ "$known" == "$found" ]] && seen=1; done
    ((seen)) && break
    finds+=("$found")
    ((${#finds[@]} >= 20)) && break
    left=$((seconds - (SECONDS - start)))
  done
  rm -f "$log.part"
  local coverage cov ft corp
  coverage="$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' | tail -n1 || true)"
  read -r _ cov _ ft _ corp <<<"${coverage:-cov: ? ft: ? corp: ?}"
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$((SECONDS - start))" "$executions" "$cov" "$ft" "$corp" \
    "${#finds[@]}" "${finds[*]:-}" >>"$summary"
  echo "fuzz: $name: $executions executions in $((SECONDS - start))s, ${coverage:-no coverage reported}, ${#finds[@]} finds"
  if ((${#finds[@]})); then
    echo "fuzz: $name FAILED; log $log; reproducers: ${finds[*]}" >&2
    grep -m1 -A30 -E '==ERROR|runtime error|ALARM|out-of-memory|deadly signal' "$log" >&2 || tail -n 30 "$log" >&2
    return 1
  fi
}

jobs="${FUZZ_JOBS:-}"
if [[ -z "$jobs" ]]; then
  jobs=$(( $(nproc) / 4 ))
  free_kb="$(sed -n 's/^MemAvailable: *\([0-9]*\) kB/\1/p' /proc/meminfo 2>/dev/null || true)"
  if [[ -n "$free_kb" ]] && (( free_kb / (2560 * 1024) < jobs )); then
    jobs=$(( free_kb / (2560 * 1024) ))
  fi
  (( jobs > 8 )) && jobs=8
fi
[[ "$jobs" =~ ^[0-9]+$ ]] || { echo "fuzz: FUZZ_JOBS must be a number" >&2; exit 2; }
(( jobs < 1 )) && jobs=1

failed=0
ran=0
running=0
# start NAME PROGRAM SEEDS ARGS: runs one target in the background, first
# waiting for a slot when FUZZ_JOBS are running.
start() {
  if (( running >= jobs )); then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$@" &
  running=$((running + 1))
  ran=$((ran + 1))
}

: >"$summary"
while IFS=$'\t' read -r name program seeds args; do
  [[ -z "$name" ]] && continue
  if (($#)); then
    wanted=0
    for target in "$@"; do [[ "$target" == "$name" ]] && wanted=1; done
    ((wanted)) || continue
  fi
  start "$name" "$program" "$seeds" "$args"
done <"$list"
# Named targets that are not listed (the self-check) run from --seeds alone.
for target in "$@"; do
  if ! cut -f1 "$list" | grep -qx "$target"; then
    [[ -x "$build_dir/fuzz/$target" ]] || { echo "fuzz: no target $target" >&2; exit 2; }
    start "$target" "$build_dir/fuzz/$target" "" ""
  fi
done
while (( running > 0 )); do
  wait -n || failed=1
  running=$((running - 1))
done
((ran)) || { echo "fuzz: no targets to run" >&2; exit 2; }
exit "$failed"
