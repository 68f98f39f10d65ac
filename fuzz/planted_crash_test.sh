#!/usr/bin/env bash
# Shows that a crash in a known input fails the fuzz run: plants an input
# that planted_crash_fuzzer overflows a heap buffer on among its seeds, runs
# it through fuzz/run.sh and expects the run to fail with AddressSanitizer's
# report and the planted input kept as the reproducer.
#
#   fuzz/planted_crash_test.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:?usage: $0 BUILD_DIR}"
seeds="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-planted.XXXXXX")"
trap 'rm -rf "$seeds"' EXIT
printf 'planted crash: one byte past the end' >"$seeds/planted"
rm -f "$build_dir"/fuzz-artifacts/planted_crash_fuzzer-*

if fuzz/run.sh "$build_dir" 5 --seeds "$seeds" planted_crash_fuzzer 2>"$seeds/report"; then
  echo "fuzz: a planted crash did not fail the run" >&2
  exit 1
fi
grep -q 'AddressSanitizer: heap-buffer-overflow' "$build_dir/fuzz-logs/planted_crash_fuzzer.log" \
  || { echo "fuzz: the planted crash failed the run without AddressSanitizer's report" >&2; cat "$seeds/report" >&2; exit 1; }
cmp -s "$seeds/planted" "$(ls "$build_dir"/fuzz-artifacts/planted_crash_fuzzer-crash-* | head -n1)" \
  || { echo "fuzz: the kept reproducer is not the planted input" >&2; exit 1; }
echo "fuzz: a planted crash fails the run, as it should"
