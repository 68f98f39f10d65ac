#!/bin/bash
# suite_edit_check.sh [--host HOST] [FOLDER|PDF]...: the editing commands of the example host run over every PDF of
# the folders (default ../shared/corpus/pdfjs), the companion of ../shared/tools/suite_check.sh (which covers info,
# txt, docx and render) in the same shape: one job per file (JOBS at a time, default 6, under nice), one JSON line per
# file, a table at the end (suite_edit_summary.py). HOST (default build-sanitize/bin/vantrel) is meant to be a build
# with AddressSanitizer and UndefinedBehaviorSanitizer.
#
# Per file: merge (alone, with itself, with the corpus's lo-report.pdf), pages --rotate and --delete, save --encrypt
# and --decrypt of that output, flatten --fields, forms --export XFDF and --import of it, stamp --text and --remove
# of that stamp, redact, pdfa, paragraphs, compare with itself, fill (files with fields), annots --add, optimize and
# split. Each run has 120 s (TIMEOUT); what counts against it:
#   - a sanitizer report on stderr (kept in $SUITE_OUT/reports), a timeout, a death by signal;
#   - a refusal without a message on stderr;
#   - any file left in the run's own output folder after a non-zero exit (and staging files beside a success);
#   - a success whose PDF output fails `qpdf --check` (exit 2), or whose XFDF xmllint cannot parse;
#   - a success whose output has another page count for qpdf than the command makes of the pages `info` finds.
# SUITE_OUT (default a new folder under /tmp) keeps the per-file lines and the reports; outputs are deleted after
# their check. Needs qpdf and xmllint.
set -u
# The whole script is one compound command, read before it runs: editing the file meanwhile cannot change a run.
{
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
corpus=$(cd "$root/../shared/corpus" 2>/dev/null && pwd || echo /work/shared/corpus)

if [ "${1:-}" = --file ]; then
  V=$2; f=$3; out=$4; lo=$5
  b=$(basename "$f" .pdf); o=$(mktemp -d "${TMPDIR:-/tmp}/suite-edit.XXXXXX"); trap 'rm -rf "$o"' EXIT
  limit=${TIMEOUT:-120}
  res="$o/res.tsv"; : >"$res"
  # The pages the host finds in the input (and in lo-report): what each output should hold, counted by qpdf.
  pages_of() { timeout -k 10 "$limit" "$V" info "$1" 2>/dev/null | awk '/^pages:/{print $2; exit}'; }
  n=$(pages_of "$f"); nlo=$(pages_of "$lo")
  # run OP OUTPUTS PAGES CMD...: runs CMD in the folder $o/OP; OUTPUTS is a glob (relative to it) of what a
  # success writes, "-" for none, or a glob prefixed with "?" for an output that a success may not write; PAGES
  # is the page count the output should have (split: the number of files, each of one page), "-" for any.
  run() {
    local op=$1 outs=$2 want=$3; shift 3
    local d="$o/$op"; mkdir -p "$d"
    local t0 t1 rc san=0 msg="" left="" check="" optional=0 pages=""
    t0=$(date +%s.%N)
    (cd "$d" && exec timeout -k 10 "$limit" "$@") >"$o/$op.out" 2>"$o/$op.err" </dev/null; rc=$?
    t1=$(date +%s.%N)
    if grep -qE '^==[0-9]+==ERROR: (Address|Leak)Sanitizer|runtime error:|^SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' "$o/$op.err"; then
      san=1; mkdir -p "$out/reports"; cp "$o/$op.err" "$out/reports/$b.$op.txt"
    fi
    msg=$(grep -v '^\s*$' "$o/$op.err" | grep -vE '^(==|    #|SUMMARY|notice|warning)' | tail -1)
    msg=${msg//"$d/"/}; msg=${msg//"$f"/INPUT}; msg=${msg//"$o/"/}; msg=${msg:0:200}
    case $outs in \?*) optional=1; outs=${outs#\?};; esac
    if [ "$rc" -ne 0 ]; then
      left=$(cd "$d" && ls -A | tr '\n' ' ')
    elif [ "$outs" != - ]; then
      local p n=0
      for p in $(cd "$d" && ls -d $outs 2>/dev/null); do
        n=$((n + 1))
        case $p in
          *.pdf)
            local pw=()
            [ "$op" = encrypt ] && pw=(--password=user)
            timeout 120 qpdf "${pw[@]}" --check "$d/$p" >"$o/q.txt" 2>&1
            local q=$?
            if [ $q -ne 0 ] && [ $q -ne 3 ]; then
              local qm; qm=$(grep -m1 -E '^ERROR|qpdf:' "$o/q.txt"); qm=${qm//"$d/"/}; check="$check$p: ${qm:0:200}; "
            fi
            local np want1=$want
            [ "$op" = split ] && want1=1
            np=$(timeout 120 qpdf "${pw[@]}" --show-npages "$d/$p" 2>/dev/null | head -1)
            [ "$want1" != - ] && [ -n "$np" ] && [ "$np" != "$want1" ] && pages="$pages$p: $np pages, not $want1; "
            ;;
          *.xfdf) xmllint --noout "$d/$p" >/dev/null 2>&1 || check="${check}$p: xmllint fails; " ;;
        esac
      done
      [ $n -eq 0 ] && [ $optional -eq 0 ] && check="no output written"
      [ "$op" = split ] && [ "$want" != - ] && [ "$n" != "$want" ] && pages="$pages$n files, not $want; "
      left=$(cd "$d" && ls -A | grep -vxE "$(echo "$outs" | sed 's/\./\\./g; s/\*/.*/g; s/%d/[0-9]+/g')" | tr '\n' ' ')
    fi
    printf '%s\t%s\t%.1f\t%s\t%s\t%s\t%s\t%s\n' "$op" "$rc" "$(awk -v a="$t0" -v b="$t1" 'BEGIN{print b - a}')" "$san" "$msg" "$left" "$check" "$pages" >>"$res"
    return "$rc"
  }
  N=${n:--}; sum() { [ -n "$n" ] && [ -n "$nlo" ] && echo $(($1)) || echo -; }
  run merge-alone out.pdf "$N" "$V" merge "$f" -o out.pdf
  run merge-self out.pdf "$(sum "2 * n")" "$V" merge "$f" "$f" -o out.pdf
  run merge-lo out.pdf "$(sum "n + nlo")" "$V" merge "$f" "$lo" -o out.pdf
  run rotate out.pdf "$N" "$V" pages "$f" out.pdf --rotate 1:90
  run delete out.pdf "$(sum "n - 1")" "$V" pages "$f" out.pdf --delete 1
  run encrypt out.pdf "$N" "$V" save "$f" out.pdf --encrypt 6 --user user --owner owner &&
    run decrypt out.pdf "$N" "$V" save "$o/encrypt/out.pdf" out.pdf --password owner --decrypt
  run flatten out.pdf "$N" "$V" flatten "$f" out.pdf --fields
  run xfdf-export out.xfdf - "$V" forms "$f" --export out.xfdf --annotations &&
    run xfdf-import out.pdf "$N" "$V" forms "$f" --import "$o/xfdf-export/out.xfdf" out.pdf
  run stamp out.pdf "$N" "$V" stamp "$f" out.pdf --text DRAFT --rotate 45 --opacity 0.3 &&
    run stamp-remove out.pdf "$N" "$V" stamp "$o/stamp/out.pdf" out.pdf --remove
  run redact out.pdf "$N" "$V" redact "$f" out.pdf --mark the --area 1:100,100,200,200
  run pdfa out.pdf "$N" "$V" pdfa "$f" out.pdf
  run paragraphs - - "$V" paragraphs "$f"
  run compare '?side.pdf' - "$V" compare "$f" "$f" --out side.pdf
  # fill: every text field gets a value, every choice, check box and radio group its last option
  timeout -k 10 "$limit" "$V" forms "$f" --json 2>/dev/null >"$o/fields.json"
  mapfile -t pairs < <(/usr/bin/python3 - "$o/fields.json" <<'PY'
import json, sys
try: fields = json.load(open(sys.argv[1]))
except Exception: fields = []
for x in fields:
    kind, opts = x.get("type"), x.get("options") or []
    if kind == "text": print(f'{x["name"]}=Suite')
    elif kind in ("checkbox", "radiobutton", "combobox", "listbox") and opts: print(f'{x["name"]}={opts[-1]}')
PY
  )
  [ ${#pairs[@]} -gt 0 ] && run fill out.pdf "$N" "$V" fill "$f" out.pdf "${pairs[@]}"
  run annots-add out.pdf "$N" "$V" annots "$f" out.pdf --add FreeText --page 1 --rect 90,540,240,656 --text 'a note' --author Suite
  run optimize out.pdf "$N" "$V" optimize "$f" out.pdf
  run split '?page-*.pdf' "$N" "$V" split "$f" page-%d.pdf
  timeout 120 qpdf --check "$f" >/dev/null 2>&1; qin=$?
  /usr/bin/python3 - "$b" "$res" "$qin" <<'PY'
import sys, json
b, res, qin = sys.argv[1:4]
ops = {}
for line in open(res, errors="replace"):
    op, rc, secs, san, msg, left, check, pages = (line.rstrip("\n").split("\t") + [""] * 8)[:8]
    ops[op] = {"rc": int(rc), "secs": float(secs), "san": int(san), "msg": msg, "left": left.strip(), "check": check.strip(),
               "pages": pages.strip()}
print(json.dumps({"pdf": b, "input_check": int(qin), "ops": ops}))
PY
  exit 0
fi

host=$root/build-sanitize/bin/vantrel
if [ "${1:-}" = --host ]; then host=$2; shift 2; fi
host=$(realpath "$host")
[ -x "$host" ] || { echo "no host at $host: build it first, or name it with --host" >&2; exit 2; }
[ $# -gt 0 ] || set -- "$corpus/pdfjs"
out=${SUITE_OUT:-$(mktemp -d /tmp/suite-edit.XXXXXX)}; mkdir -p "$out/files"
# GCC 12's runtime can crash in its leak check at exit through the __tls_get_addr interceptor (see build.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
for a in "$@"; do if [ -d "$a" ]; then ls "$a"/*.pdf; else echo "$a"; fi; done |
  xargs -P "${JOBS:-6}" -I{} nice sh -c '"$1" --file "$2" "$3" "$4" "$5" > "$4/files/$(basename "$3" .pdf).json"' \
    _ "$here/suite_edit_check.sh" "$host" {} "$out" "$corpus/lo-report.pdf"
cat "$out"/files/*.json >"$out/results.jsonl"
echo "per-file results: $out/results.jsonl; sanitizer reports: $out/reports"
/usr/bin/python3 "$here/suite_edit_summary.py" "$out/results.jsonl"
exit
}
