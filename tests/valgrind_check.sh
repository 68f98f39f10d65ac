#!/usr/bin/env bash
# Runs the example host's conversions and editing commands under
# `valgrind --leak-check=full` and prints, per command and input file, the
# bytes valgrind reports definitely and indirectly lost; fails when any is
# above 0. tests/valgrind.supp holds the only suppression (glibc's loader,
# with the reason); nothing of the project's own code is suppressed.
#
#   tests/valgrind_check.sh [BUILD_DIR] [FILE.pdf...]
#
# BUILD_DIR is a RelWithDebInfo (or Debug) build without sanitizers (default
# build/), with bin/vantrel and bin/libvantrel.so built. The files default
# to lo-report.pdf, tex-article.pdf and scan-jpeg.pdf of ../shared/corpus
# (VANTREL_CORPUS names another folder). VALGRIND_JOBS runs are made side by
# side (default 4).
#
# The host normally ends with _exit once every object is released, leaving
# the library loaded and its process-wide state (font catalogue, fontconfig,
# FreeType) to the end of the process. VANTREL_FULL_EXIT=1 makes it return
# from main instead, unloading the library and destroying its statics as a
# sanitizer build does, so that the leak check sees everything released.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:-$here/build}" && pwd)"
(($#)) && shift
corpus="${VANTREL_CORPUS:-$here/../shared/corpus}"
[[ -d "$corpus" ]] || { echo "valgrind_check: no corpus at $corpus: set VANTREL_CORPUS" >&2; exit 2; }
files=("$@")
((${#files[@]})) || files=("$corpus/lo-report.pdf" "$corpus/tex-article.pdf" "$corpus/scan-jpeg.pdf")
host="$build_dir/bin/vantrel"
[[ -x "$host" ]] || { echo "valgrind_check: $host is missing: build vantrel and vantrel_host" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind_check: valgrind is not installed" >&2; exit 2; }
jobs="${VALGRIND_JOBS:-4}"
form="$corpus/rl-form.pdf"

work="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-valgrind.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The commands, one a line: a name, then the host's arguments, with IN the
# input file and OUT a fresh output path of the given extension.
commands=(
  "convert-docx|convert IN OUT.docx"
  "convert-xlsx|convert IN OUT.xlsx"
  "convert-pptx|convert IN OUT.pptx"
  "convert-txt|convert IN OUT.txt"
  "convert-html|convert IN OUT.html"
  "merge|merge OUT.pdf IN IN:1"
  "fill|fill IN OUT.pdf name=Ada"
  "pdfa|pdfa IN OUT.pdf"
  "stamp|stamp IN OUT.pdf --text DRAFT --opacity 0.5 --footer Page"
)

# run INDEX NAME FILE ARGS: one valgrind run; its table line goes to
# $work/INDEX.line.
run() {
  local index="$1" name="$2" file="$3" args="$4" id
  id="$name-$(basename "$file" .pdf)"
  local out="$work/$id" log="$work/$id.vg"
  mkdir -p "$out"
  local -a argv=()
  local word
  for word in $args; do
    word="${word//IN/$file}"
    word="${word//OUT/$out/out}"
    argv+=("$word")
  done
  local status=0
  # The library's symbols are kept past its unload for the reports.
  VANTREL_FULL_EXIT=1 valgrind --leak-check=full --errors-for-leak-kinds=definite,indirect --keep-debuginfo=yes \
    --suppressions="$here/tests/valgrind.supp" --num-callers=40 --log-file="$log" \
    "$host" "${argv[@]}" >"$out.stdout" 2>&1 || status=$?
  local definite indirect
  if grep -q "All heap blocks were freed" "$log"; then
    definite=0 indirect=0
  else
    definite="$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tail -n1 | tr -d ,)"
    indirect="$(sed -n 's/.*indirectly lost: \([0-9,]*\) bytes.*/\1/p' "$log" | tail -n1 | tr -d ,)"
  fi
  printf '%-14s %-22s %4s %10s %10s\n' "$name" "$(basename "$file")" "$status" "${definite:-?}" "${indirect:-?}" \
    >"$work/$index.line"
  if [[ "${definite:-?}" != 0 || "${indirect:-?}" != 0 ]]; then
    cp "$log" "${TMPDIR:-/tmp}/vantrel-valgrind-$id.log"
    echo "valgrind_check: $id lost memory; log kept as ${TMPDIR:-/tmp}/vantrel-valgrind-$id.log" >&2
    return 1
  fi
}

printf '%-14s %-22s %4s %10s %10s\n' command file exit definite indirect
failed=0
running=0
index=0
for file in "${files[@]}" "$form"; do
  for entry in "${commands[@]}"; do
    name="${entry%%|*}"
    # The form is read by fill only.
    if [[ "$file" == "$form" && "$name" != fill ]]; then continue; fi
    if ((running >= jobs)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
    index=$((index + 1))
    run "$(printf %03d "$index")" "$name" "$file" "${entry#*|}" &
    running=$((running + 1))
  done
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
cat "$work"/*.line
exit "$failed"
