#!/usr/bin/env bash
# Runs every command of the example host that writes a PDF on encrypted
# files and prints one line per run: whether the output keeps the source's
# security as `qpdf --show-encryption` shows it (method, permissions and
# passwords), was refused (with the host's message), or came out
# unencrypted or with another security (marked FAULT).
#
# The files are the corpus's enc-rc4-128, enc-aes-128 and enc-aes-256
# opened with the user password, the owner-password-only files opened with
# no password, and rl-form.pdf, rl-images.pdf, rl-graphics.pdf and pdf.js's
# S2.pdf (a layer) encrypted by qpdf with each method, for the commands
# that need a form, an image, a page object or a layer. Ends with the number of faults; exit status 1
# when there is any.
#
#   bench/encrypted_edits.sh [BUILD] [CORPUS]
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
corpus="${2:-/work/shared/corpus}"
host="$(pwd)/$build/bin/vantrel"
work="$(mktemp -d "${TMPDIR:-/tmp}/encrypted-edits-XXXXXX")"
trap 'rm -rf "$work"' EXIT

printf 'a note\n' > "$work/note.txt"
cat > "$work/data.xfdf" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<xfdf xmlns="http://ns.adobe.com/xfdf/"><fields><field name="email"><value>x@example.org</value></field></fields></xfdf>
EOF
for source in rl-form rl-images rl-graphics pdfjs/S2; do
  for method in "128 --use-aes=n" "128 --use-aes=y" "256"; do
    name="$(basename "$source")-$(echo "$method" | tr -d ' =-')"
    # shellcheck disable=SC2086
    qpdf --allow-weak-crypto --encrypt user owner $method -- "$corpus/$source.pdf" "$work/$name.pdf"
  done
done

# Each command as it follows INPUT OUTPUT (IN and OUT stand for them where
# the command puts them elsewhere).
commands=(
  "pages IN OUT --rotate 1:90"
  "pages IN OUT --delete 2"
  "stamp IN OUT --text DRAFT"
  "stamp IN OUT --pdf $corpus/rl-text-lists.pdf"
  "stamp IN OUT --footer Page"
  "annots IN OUT --add Text --page 1 --rect 10,10,50,50 --text hi"
  "annots IN OUT --add Highlight --page 1 --rect 10,10,50,50"
  "flatten IN OUT"
  "redact IN OUT --area 1:10,10,50,50"
  "redact IN OUT --mark report"
  "optimize IN OUT"
  "optimize IN OUT --unused --images 72"
  "attach IN OUT $work/note.txt"
  "toc IN OUT"
  "edit-text IN OUT --page 1 --at 100,100 --insert Hello"
  "edit-text IN OUT --page 1 --find report --replace review --all"
  "edit-objects IN OUT --page 1 --remove 12"
  "sanitize IN OUT --links"
  "sanitize IN OUT --active-content --search-index --hidden-text"
  "overlay IN OUT $corpus/rl-text-lists.pdf"
  "image IN OUT --page 1 --image 1 --strip-metadata"
  "fill IN OUT email=x@example.org"
  "forms IN --import $work/data.xfdf OUT"
  "sign-field IN OUT Signature2"
  "copy-widget $corpus/rl-form.pdf email IN OUT"
  "fields IN OUT --recognize"
  "layers IN --hide LAYER -o OUT"
  "pdfa IN OUT"
  "ocr IN OUT --pages 1 --dpi 72"
  "ocr IN OUT --region 1:10,10,100,100"
  "save IN OUT"
  "save IN OUT --engine"
  "save IN OUT --xref table"
  "save IN OUT --incremental"
  "compare IN $corpus/rl-text-lists.pdf --out OUT"
  "merge OUT IN $corpus/tex-article.pdf"
  "merge OUT IN:1 IN:2"
  "merge OUT IN $corpus/tex-article.pdf --engine"
  "merge OUT $corpus/tex-article.pdf IN"
  "split IN OUT"
)

faults=0
# FILE PASSWORD COMMAND: one line for the run.
run() {
  local file="$1" password="$2" command="$3" out="$work/out.pdf" shown
  rm -rf "$work/out.pdf" "$work/split"
  local words=()
  read -r -a words <<< "$command"
  local verb="${words[0]}" argv=()
  for word in "${words[@]:1}"; do
    case "$word" in
      IN) argv+=("$file") ;;
      IN:*) argv+=("$file:${word#IN:}") ;;
      LAYER) argv+=("Layer 1") ;;
      OUT) if [ "$verb" = split ]; then mkdir -p "$work/split"; argv+=("$work/split/p-%d.pdf"); else argv+=("$out"); fi ;;
      *) argv+=("$word") ;;
    esac
  done
  if [ -n "$password" ]; then
    if [ "$verb" = merge ]; then
      # Each input that is the file gets the password by its place.
      local place=0
      for word in "${words[@]:2}"; do
        place=$((place + 1))
        case "$word" in IN|IN:*) argv+=(--password "$place=$password") ;; esac
      done
    else
      argv+=(--password "$password")
    fi
  fi
  local said status
  said="$("$host" "$verb" "${argv[@]}" 2>&1)"
  status=$?
  [ "$verb" = split ] && out="$work/split/p-1.pdf"
  local label
  label="$(printf '%-34s %-30s' "$(basename "$file")${password:+ ($password)}" "$command")"
  if [ ! -s "$out" ]; then
    echo "$label refused ($status): $(echo "$said" | tail -n 1 | cut -c1-110)"
    return
  fi
  local want
  want="$(qpdf --show-encryption --password="$password" "$file" 2>&1)"
  shown="$(qpdf --show-encryption --password="$password" "$out" 2>&1)"
  if ! grep -q '^R = ' <<< "$shown"; then
    echo "$label FAULT: written unencrypted"
    faults=$((faults + 1))
  elif [ "$shown" != "$want" ]; then
    echo "$label FAULT: another security: $(diff <(echo "$want") <(echo "$shown") | grep '^>' | head -n 2 | tr '\n' ' ')"
    faults=$((faults + 1))
  elif ! qpdf --check --password="$password" "$out" > /dev/null 2>&1; then
    echo "$label FAULT: qpdf --check fails with the password"
    faults=$((faults + 1))
  else
    echo "$label kept ($(grep -m1 '^R = ' <<< "$shown"), $(grep -m1 '^P = ' <<< "$shown"))"
  fi
}

for command in "${commands[@]}"; do
  for file in enc-rc4-128 enc-aes-128 enc-aes-256; do run "$corpus/$file.pdf" user "$command"; done
  for file in enc-rc4-128-owneronly enc-aes-256-owneronly; do run "$corpus/$file.pdf" "" "$command"; done
  case "$command" in
    fill*|forms*|sign-field*|copy-widget*|fields*|flatten*) group=rl-form ;;
    image*) group=rl-images ;;
    edit-objects*) group=rl-graphics ;;
    layers*) group=S2 ;;
    *) group= ;;
  esac
  if [ -n "$group" ]; then
    for file in "$work/$group"-*.pdf; do run "$file" user "$command"; done
  fi
done
echo "faults: $faults"
[ "$faults" -eq 0 ]
