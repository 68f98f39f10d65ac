#!/usr/bin/env bash
# The recovery mutation set over the whole corpus: seeded damaged copies of
# every corpus file (bytes changed outside stream data, the last tenth cut
# off, cross-reference regions zeroed, bytes changed anywhere), opened here
# and in qpdf, poppler (pdfinfo) and mutool (mutool info), with the counts
# of each. The parser tests run a bounded part of the same set.
#
#   bench/recovery_bench.sh [BUILD-FOLDER] [MUTANTS-PER-KIND]
#
# Defaults: build/ and 10 mutants of each kind per file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
per_kind=${2:-10}
"$build/bench/recovery_bench" --per-kind "$per_kind" --seed 18 tests/corpus/*.pdf tests/corpus/real/*.pdf
