#!/usr/bin/env bash
# Runs libFuzzer targets of a fuzz build for SECONDS each, seeded from their
# seed folders, and prints each one's executions and coverage. Fails when a
# target crashes, hangs, runs out of memory or trips a sanitizer, on a seed
# or on an input it made; the reproducer is kept under BUILD_DIR/fuzz-artifacts/.
#
#   fuzz/run.sh BUILD_DIR SECONDS [--seeds FOLDER] [TARGET...]
#
# Targets run side by side, FUZZ_JOBS at a time: by default a quarter of the
# cores, at most 4, and no more than the free memory holds at each target's
# 2 GB limit.
#
# The targets are the lines of BUILD_DIR/fuzz/fuzzers.txt (see vantrel_fuzzer
# in cmake/Vantrel.cmake), all of them unless named; a named target that is
# not listed runs with no seeds but --seeds. --seeds adds a seed folder.
set -euo pipefail

build_dir="${1:?usage: $0 BUILD_DIR SECONDS [--seeds FOLDER] [TARGET...]}"
seconds="${2:?usage: $0 BUILD_DIR SECONDS [--seeds FOLDER] [TARGET...]}"
shift 2
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS must be a positive number" >&2; exit 2; }
extra_seeds=""
if [[ "${1:-}" == --seeds ]]; then
  extra_seeds="${2:?--seeds needs a folder}"
  shift 2
fi
list="$build_dir/fuzz/fuzzers.txt"
[[ -f "$list" ]] || { echo "fuzz: $list is missing: build the fuzzers first" >&2; exit 2; }

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp}"

# run_target NAME PROGRAM SEEDS ARGS: one target; SEEDS ':'-separated,
# ARGS ';'-separated.
run_target() {
  local name="$1" program="$2" seeds="$3" args="$4"
  local work="$build_dir/fuzz-corpus/$name" artifacts="$build_dir/fuzz-artifacts" log="$build_dir/fuzz-logs/$name.log"
  mkdir -p "$work" "$artifacts" "${log%/*}"
  local -a folders=() options=()
  IFS=: read -r -a folders <<<"$seeds"
  [[ -n "$extra_seeds" ]] && folders+=("$extra_seeds")
  IFS=';' read -r -a options <<<"$args"
  local status=0
  # The first folder takes the inputs the run finds; the seed folders are
  # only read.
  "$program" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "${options[@]}" "$work" "${folders[@]}" >"$log" 2>&1 || status=$?
  local executions coverage
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)"
  coverage="$(grep -E '^#[0-9]+' "$log" | grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' | tail -n1)"
  if ((status != 0)); then
    echo "fuzz: $name FAILED (exit $status) after ${executions:-?} executions; log $log" >&2
    grep -m1 -A30 -E '==ERROR|runtime error|ALARM|out-of-memory|deadly signal' "$log" >&2 || tail -n 30 "$log" >&2
    return 1
  fi
  echo "fuzz: $name: ${executions:-0} executions in ${seconds}s, ${coverage:-no coverage reported}"
}

jobs="${FUZZ_JOBS:-}"
if [[ -z "$jobs" ]]; then
  jobs=$(( $(nproc) / 4 ))
  free_kb="$(sed -n 's/^MemAvailable: *\([0-9]*\) kB/\1/p' /proc/meminfo 2>/dev/null || true)"
  if [[ -n "$free_kb" ]] && (( free_kb / (2560 * 1024) < jobs )); then
    jobs=$(( free_kb / (2560 * 1024) ))
  fi
  (( jobs > 4 )) && jobs=4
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
