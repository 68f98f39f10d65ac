#!/usr/bin/env bash
# The text outputs (txt, HTML, EPUB, RTF) and docx of two hosts on corpus
# files, compared byte for byte: a check that a speed change keeps every
# output, not a timed run. EPUB packages are compared by their unzipped
# parts and docx by its parts; the ids written at random (EPUB uuids, RTF
# shape and text box ids) are masked first.
#
#   bench/compare_outputs.sh BEFORE-HOST [AFTER-HOST]
#
# AFTER-HOST defaults to build/bin/vantrel. FORMATS (default "txt html epub
# rtf docx"; xlsx and pptx are compared by their parts too) and THREADS
# (default 1: the thread count of both hosts' runs). Prints one line per
# output that differs and exits 1 when any does.
set -uo pipefail
cd "$(dirname "$0")/.."
before=$1
after=${2:-build/bin/vantrel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
C=tests/corpus
files=("$C/real/luatex.pdf:1-40" "$C/real/tug2003-slides.pdf:1-13" "$C/real/test-word-latinmodern_math.pdf:all"
       "$C/lo-cjk.pdf:all" "$C/rl-cjk.pdf:all" "$C/lo-slides.pdf:all" "$C/rl-images.pdf:all" "$C/rl-tables.pdf:all"
       "$C/gs-manpage.pdf:all" "$C/rl-text-lists.pdf:all" "$C/lo-report.pdf:all" "$C/rl-graphics.pdf:all"
       "$C/scan-jpeg.pdf:all" "$C/rl-two-columns.pdf:all" "$C/mu-annots.pdf:all")
mask() { sed -E 's/shplid[0-9]+/shplid#/g; s/lTxid\}\{\\sv [0-9]+/lTxid}{sv#/g; s/urn:uuid:[0-9a-f-]+/urn:uuid:#/g'; }
flat() {
  if [ -d "$1" ]; then
    (cd "$1" && find . -type f | sort | while read -r part; do echo "== $part"; cat "$part"; done)
  elif [ -f "$1" ]; then
    cat "$1"
  fi
}
formats=${FORMATS:-txt html epub rtf docx}
threads=${THREADS:-1}
bad=0
for entry in "${files[@]}"; do
  pdf=${entry%%:*}
  range=${entry##*:}
  name=$(basename "$pdf" .pdf)
  for fmt in $formats; do
    args=(--quiet)
    [ "$fmt" = html ] && args+=(--format html)
    [ "$range" != all ] && args+=(--pages "$range")
    for who in before after; do
      host=$before
      [ $who = after ] && host=$after
      out="$work/$name.$who.$fmt"
      VANTREL_THREADS=$threads "$host" convert "$pdf" "$out" "${args[@]}" >/dev/null 2>&1
      echo $? >"$out.rc"
      if { [ "$fmt" = epub ] || [ "$fmt" = docx ] || [ "$fmt" = xlsx ] || [ "$fmt" = pptx ]; } && [ -f "$out" ]; then
        mkdir -p "$out.x" && (cd "$out.x" && unzip -q -o "../$(basename "$out")")
        out=$out.x
      fi
      flat "$out" | mask >"$work/$name.$who.$fmt.flat"
    done
    if ! cmp -s "$work/$name.before.$fmt.rc" "$work/$name.after.$fmt.rc"; then
      echo "differs: $name $fmt (exit codes)"
      bad=1
    elif ! cmp -s "$work/$name.before.$fmt.flat" "$work/$name.after.$fmt.flat"; then
      echo "differs: $name $fmt"
      bad=1
    fi
  done
done
[ $bad = 0 ] && echo "all outputs the same"
exit $bad
