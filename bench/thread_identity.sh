#!/usr/bin/env bash
# Every output format of a host on one thread against the same host on
# more threads (and, with a second host, against that host on one thread),
# compared byte for byte with the exit codes: a check that laying pages out
# on several threads keeps every output, not a timed run. Zipped outputs
# (docx, xlsx, pptx, EPUB) are compared by their unzipped parts, page
# images by their files; the ids written at random (EPUB uuids, RTF shape
# and text box ids) are masked first.
#
#   bench/thread_identity.sh [HOST] [BEFORE-HOST]
#
# HOST defaults to build/bin/vantrel. THREADS="2 8" (the counts compared
# with one thread), FORMATS="txt html epub rtf docx xlsx pptx png", FILES
# (default: luatex pages 1-40, tug2003-slides, every file at the top of
# tests/corpus; the encrypted ones with the password "user"). Prints one
# line per output that differs and exits 1 when any does.
set -uo pipefail
cd "$(dirname "$0")/.."
host=${1:-build/bin/vantrel}
before=${2:-}
threads_list=${THREADS:-2 8}
formats=${FORMATS:-txt html epub rtf docx xlsx pptx png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
C=tests/corpus
if [ -n "${FILES:-}" ]; then
  read -r -a files <<<"$FILES"
else
  files=("$C/real/luatex.pdf:1-40" "$C/real/tug2003-slides.pdf:all")
  for pdf in "$C"/*.pdf; do files+=("$pdf:all"); done
fi
mask() { sed -E 's/shplid[0-9]+/shplid#/g; s/lTxid\}\{\\sv [0-9]+/lTxid}{sv#/g; s/urn:uuid:[0-9a-f-]+/urn:uuid:#/g'; }
flat() {
  if [ -d "$1" ]; then
    (cd "$1" && find . -type f | sort | while read -r part; do echo "== $part"; cat "$part"; done)
  elif [ -f "$1" ]; then
    cat "$1"
  fi
}
# Converts with HOST on THREADS threads and leaves the flattened output
# and exit code in $work/NAME.
run() {
  local bin=$1 threads=$2 pdf=$3 range=$4 fmt=$5 name=$6 out args=(--quiet)
  out="$work/$name.$fmt"
  [ "$fmt" = html ] && args+=(--format html)
  [ "$fmt" = png ] && { out="$work/$name.img"; args+=(--format images --image-format png --dpi 150); }
  [ "$range" != all ] && args+=(--pages "$range")
  case $(basename "$pdf") in enc-*) args+=(--password user) ;; esac
  rm -rf "$out" "$out.x"
  VANTREL_THREADS=$threads timeout 120 "$bin" convert "$pdf" "$out" "${args[@]}" </dev/null >/dev/null 2>&1
  echo $? >"$work/$name.rc"
  case $fmt in
    epub | docx | xlsx | pptx)
      if [ -f "$out" ]; then
        mkdir -p "$out.x" && (cd "$out.x" && unzip -q -o "$out" 2>/dev/null)
        out=$out.x
      fi
      ;;
  esac
  { cat "$work/$name.rc"; flat "$out" | mask; } >"$work/$name.flat"
  rm -rf "$out" "$out.x"
}
bad=0
count=0
for entry in "${files[@]}"; do
  pdf=${entry%%:*}
  range=${entry##*:}
  name=$(basename "$pdf" .pdf)
  for fmt in $formats; do
    run "$host" 1 "$pdf" "$range" "$fmt" one
    others=()
    for threads in $threads_list; do
      run "$host" "$threads" "$pdf" "$range" "$fmt" "t$threads"
      others+=("t$threads:$threads threads")
    done
    if [ -n "$before" ]; then
      run "$before" 1 "$pdf" "$range" "$fmt" before
      others+=("before:the other host")
    fi
    for other in "${others[@]}"; do
      if ! cmp -s "$work/one.flat" "$work/${other%%:*}.flat"; then
        echo "differs: $name $fmt (${other#*:})"
        bad=1
      fi
    done
    count=$((count + 1))
  done
done
echo "$count outputs compared"
exit $bad
