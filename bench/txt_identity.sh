#!/usr/bin/env bash
# The txt output of two hosts on the damaged, pdf.js and qpdf files of the
# corpus (pages 1-3), compared byte for byte with their exit codes: a check
# that a change to the open, the parser or extraction keeps every result on
# hostile and unusual files, not a timed run.
#
#   bench/txt_identity.sh BEFORE-HOST [AFTER-HOST] [CORPUS-FOLDER]
#
# AFTER-HOST defaults to build/bin/vantrel, CORPUS-FOLDER to tests/corpus.
# Each conversion runs on one thread under a 60 s limit (a hang shows as
# exit code 124). Prints one line per file whose output or exit code
# differs and exits 1 when any does; the last line counts the files.
set -uo pipefail
cd "$(dirname "$0")/.."
before=$1
after=${2:-build/bin/vantrel}
corpus=${3:-tests/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
files=("$corpus"/dmg-*.pdf "$corpus"/qpdf-*.pdf "$corpus"/pdfjs/*.pdf)
if [ ${#files[@]} -eq 0 ]; then
  echo "no files under $corpus" >&2
  exit 2
fi
# "exit-code" of HOST converting PDF to OUT, its output kept in OUT.
run() {
  rm -f "$3"
  VANTREL_THREADS=1 timeout 60 "$1" convert "$2" "$3" --pages 1-3 --quiet </dev/null >/dev/null 2>&1
  echo $?
}
bad=0
for pdf in "${files[@]}"; do
  rb=$(run "$before" "$pdf" "$work/before.txt")
  ra=$(run "$after" "$pdf" "$work/after.txt")
  name=${pdf#"$corpus"/}
  if [ "$rb" != "$ra" ]; then
    echo "differs: $name (exit codes $rb, $ra)"
    bad=1
  elif { [ -f "$work/before.txt" ] || [ -f "$work/after.txt" ]; } &&
    ! cmp -s "$work/before.txt" "$work/after.txt"; then
    echo "differs: $name"
    bad=1
  fi
done
echo "${#files[@]} files compared"
exit $bad
