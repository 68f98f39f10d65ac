#!/usr/bin/env bash
# Every output of two hosts on corpus files compared byte for byte: a check
# that a change meant to keep behaviour (files moved between folders, a
# speed change) keeps what every writer and every document command writes.
# Not a timed run and not part of ctest: run it by hand.
#
#   bench/compare_all_outputs.sh BEFORE AFTER
#   bench/compare_all_outputs.sh --store DIR HOST
#   bench/compare_all_outputs.sh --list
#
# BEFORE and AFTER are each a host program (vantrel, with libvantrel.so
# beside it) or an output tree written by --store. A host is run on every
# job into a scratch tree; against a stored tree the other host is run on
# the stored tree's own job list and input copies, so that both sides ran
# exactly the same command lines. --store DIR runs HOST once and keeps its
# outputs in DIR (replaced when it exists) for later comparisons.
#
# The jobs, each run with VANTREL_THREADS=1 and again with =8:
#   - convert of each corpus file to every output format (docx, xlsx, pptx,
#     epub, html, rtf, txt, doc, xls, ppt, hwpx by the writer object and by
#     --engine iterator, pages, none, page images), the document formats
#     also through --direct, images in each image format, page ranges, and
#     OCR conversions of the scan (docx, txt, html, searchable pdf);
#   - every document command (save with each option and each encryption
#     method, merge, pages, stamp, annots, flatten, fields, optimize, toc,
#     redact, sanitize, pdfa, edit-text, edit-objects, compare, split,
#     overlay, attach, detach, sign-field, copy-widget, image, forms
#     export and import, fill, ocr, render) and the stdout of the read-only
#     ones (info, outline, fonts, objects, annots, forms, widgets,
#     signatures, layers, paragraphs, find, stamp --list).
# Every job's files (all of them: leftovers such as staging files count),
# stdout, stderr and exit status are compared byte for byte; zip packages
# (docx, xlsx, pptx, epub, hwpx, pages) entry by entry and by their entry
# list (names, order, methods, flags, CRCs, sizes, extra fields), folders
# file by file.
#
# What would differ between two runs of one host is made fixed rather than
# masked where it can be: every job runs with a small preloaded library
# whose time() answers one moment and whose getrandom() one sequence (see
# make_preload), so PDF dates and /ID, XMP and docProps dates, uuids,
# font subset tags, AES initialisation vectors and file keys come out the
# same and are compared as they are, encrypted PDFs included. Masked are
# only what that leaves random (found by running one host twice): the
# tree's and the host's folders, the random characters of temporary names
# in messages, the times zip writers stamp on entries (the staged files'
# modification times), and the RTF shape and text box ids (the masks of
# bench/compare_outputs.sh), which with several threads depend on which
# thread lays out a page first.
#
# Needs gcc (the preload), python3 (the comparison), qpdf (luatex pages
# 1-10 as a file of their own) and Tesseract (the OCR jobs).
# PARALLEL (default 8) jobs run at once; ONLY (an extended regular
# expression) keeps the jobs whose id (t1.lo-report.convert-docx, see
# --list) matches, of a stored tree's list too; KEEP=DIR keeps the scratch
# trees in DIR. Prints one line per job whose output differs, naming its
# files (a PDF marked "same QDF form" when qpdf's decrypted QDF forms
# agree: then only something drawn at random moved, an id or a key), and
# a summary line; exits 1 when any differs.
set -uo pipefail
script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
repo=$(cd "$(dirname "$0")/.." && pwd)

# ---------------------------------------------------------------- the jobs
# Corpus files: name, pages (for the commands that take one), a word of
# page 1 to find and edit, a point of page 1's text (x,y), and a page
# object of page 1 that edit-objects may move or remove (1 where none may).
corpus=(
  "lo-report 3 revenue 100,750 43" "rl-tables 2 Region 160,725 2" "rl-graphics 1 - 100,700 1"
  "scan-jpeg 1 - 100,700 1" "lo-slides 2 Product 70,400 1" "rl-two-columns 2 Paragraph 70,690 1"
  "gs-manpage 4 directory 80,740 1" "mu-annots 3 Render 80,720 1" "rl-form 1 Name 62,740 13"
  "lo-cjk 1 季度 95,700 1" "tex-article 1 tables 80,500 67" "rl-links-outline 5 Chapter 80,780 1"
  "luatex 10 Manual 200,600 1")

# One job a line: id, a tab, and the commands, run in the job's own folder
# with $V the host and $I the folder of input copies.
list_jobs() {
  local t entry name pages word xy obj in conv e
  for t in 1 8; do
    for entry in "${corpus[@]}"; do
      read -r name pages word xy obj <<<"$entry"
      e="\$I/$name.pdf"
      conv="\$I/$name.pdf"
      if [ "$name" = luatex ]; then
        e="\$I/luatex-1-10.pdf"
        conv="\$I/luatex.pdf --pages 1-10"
      fi
      job() { printf 't%s.%s.%s\t%s\n' "$t" "$name" "$1" "$2"; }
      # convert: every output format, and the writer objects through --direct
      for fmt in docx xlsx pptx epub html rtf txt doc xls ppt hwpx pages none; do
        job "convert-$fmt" "\$V convert $conv out.$fmt --format $fmt --quiet"
      done
      job convert-hwpx-iterator "\$V convert $conv out.hwpx --engine iterator --quiet"
      for fmt in docx xlsx pptx epub rtf txt doc xls ppt hwpx pages; do
        job "convert-direct-$fmt" "\$V convert $conv out.$fmt --format $fmt --direct --quiet"
      done
      job convert-images "\$V convert $conv out.images --format images --dpi 72 --quiet"
      if [ "$pages" -gt 1 ]; then
        for fmt in docx txt; do
          job "convert-range-$fmt" "\$V convert \$I/$name.pdf out.$fmt --pages 2-,1 --quiet"
        done
      fi
      case $name in
        lo-report | rl-graphics | scan-jpeg | lo-slides)
          job convert-images-150 "\$V convert $conv out.images --format images --quiet"
          for img in jpeg bmp tiff gif; do
            job "convert-images-$img" "\$V convert $conv out.images --format images --dpi 72 --image-format $img --quiet"
          done
          ;;
      esac
      if [ "$name" = scan-jpeg ]; then
        job convert-ocr-docx "\$V convert $conv out.docx --ocr --quiet"
        job convert-ocr-txt "\$V convert $conv out.txt --ocr --ocr-lang eng+deu --quiet"
        job convert-engine-ocr-html "\$V convert $conv out.html --format html --engine ocr --quiet"
        job convert-engine-ocr-txt "\$V convert $conv out.txt --engine ocr --quiet"
        job convert-engine-ocr-pdf "\$V convert $conv out.pdf --engine ocr --quiet"
      fi
      # read-only commands: their stdout
      job info "\$V info $e"
      job outline "\$V outline $e"
      job fonts "\$V fonts $e"
      job fonts-match "\$V fonts $e --match 'Hello 季度'"
      job objects "\$V objects $e"
      job objects-page "\$V objects $e --page 1"
      job annots "\$V annots $e"
      job annots-json "\$V annots $e --json"
      job forms "\$V forms $e"
      job forms-json "\$V forms $e --json"
      job forms-fonts "\$V forms $e --fonts"
      job widgets "\$V widgets $e"
      job widgets-json "\$V widgets $e --json"
      job signatures "\$V signatures $e"
      job layers "\$V layers $e"
      job paragraphs "\$V paragraphs $e"
      job paragraphs-page "\$V paragraphs $e --page 1"
      job stamp-list "\$V stamp $e --list"
      if [ "$word" != - ]; then
        job find "\$V find $e '$word'"
        job find-exact "\$V find $e '$word' --match-case --whole-word"
      fi
      # save
      job save "\$V save $e out.pdf"
      job save-table "\$V save $e out.pdf --xref table"
      job save-table-14 "\$V save $e out.pdf --xref table --pdf-version 1.4"
      job save-no-compress "\$V save $e out.pdf --no-compress"
      job save-keep-numbers "\$V save $e out.pdf --keep-numbers"
      job save-objstm-5 "\$V save $e out.pdf --objects-per-stream 5 --pdf-version 1.7"
      job save-set "\$V save $e out.pdf --set Title=Title --set Author=Author --set Keywords=k1 --set \"CreationDate=D:20200101000000+00'00'\""
      job save-engine "\$V save $e out.pdf --engine"
      job save-incremental "\$V save $e out.pdf --incremental"
      for m in 1 2 3 4 5 6; do
        job "save-encrypt-$m" "\$V save $e out.pdf --encrypt $m --user user --owner owner"
      done
      job save-encrypt-2-limits "\$V save $e out.pdf --encrypt 2 --user user --owner owner --print 1 --change 2 --no-copy"
      job save-encrypt-roundtrip "\$V save $e enc.pdf --encrypt 4 --owner owner --quiet && \$V save enc.pdf out.pdf --password owner --decrypt && \$V info enc.pdf --password owner && \$V convert enc.pdf out.txt --password owner --quiet"
      # merge and pages
      job merge "\$V merge $e $e:1 \$I/rl-form.pdf -o out.pdf --outline --title Title --author Author --creator Creator"
      job merge-engine "\$V merge $e \$I/rl-form.pdf -o out.pdf --engine --fields flat"
      job pages-rotate "\$V pages $e out.pdf --rotate 1:90"
      if [ "$pages" -gt 1 ]; then
        job pages-delete "\$V pages $e out.pdf --delete 1"
        job pages-move "\$V pages $e out.pdf --move 1:2 --swap 1:2 --rotate 2:270"
      fi
      job split "\$V split $e page-%d.pdf"
      # stamps and overlays
      job stamp-text "\$V stamp $e out.pdf --text DRAFT --rotate 45 --opacity 0.3"
      job stamp-image "\$V stamp $e out.pdf --image \$I/stamp.png --behind"
      job stamp-pdf "\$V stamp $e out.pdf --pdf \$I/rl-graphics.pdf:1 --pages 1"
      job stamp-header "\$V stamp $e out.pdf --header 'Page <<n>> of <<N>>' --footer 'Footer <<date>>' --bates ABC:7:6"
      job stamp-remove "\$V stamp $e stamped.pdf --text DRAFT && \$V stamp stamped.pdf --list && \$V stamp stamped.pdf out.pdf --remove"
      job overlay "\$V overlay $e \$I/rl-graphics.pdf -o out.pdf"
      job overlay-page "\$V overlay $e \$I/lo-slides.pdf -o out.pdf --page 2"
      # annotations, forms and signatures
      for kind in Square Circle Text FreeText Highlight Ink Link Stamp; do
        job "annots-add-$kind" "\$V annots $e out.pdf --add $kind --page 1 --rect 90,540,240,656 --text 'a note' --author Author"
      done
      if [ "$name" = mu-annots ]; then
        job annots-reply "\$V annots $e out.pdf --reply-to 1 --page 1 --text reply --author Author"
        job annots-state "\$V annots $e out.pdf --reply-to 2 --page 1 --state Accepted"
      fi
      job flatten "\$V flatten $e out.pdf"
      job flatten-fields "\$V flatten $e out.pdf --fields"
      job flatten-view "\$V flatten $e out.pdf --mode view"
      job flatten-print "\$V flatten $e out.pdf --fields --mode print"
      job fields "\$V fields $e out.pdf --recognize"
      job forms-export-xfdf "\$V forms $e --export out.xfdf"
      job forms-export-fdf "\$V forms $e --export out.fdf"
      job forms-export-annots "\$V forms $e --export out.xfdf --annotations"
      job forms-import "\$V forms \$I/rl-form.pdf --export data.xfdf && \$V forms $e --import data.xfdf out.pdf"
      job forms-import-annots "\$V forms $e --import \$I/mu-annots.xfdf out.pdf"
      [ "$name" = rl-form ] &&
        job fill "\$V fill $e out.pdf name=Alice email=a@b.c agree=Off plan=basic country=Germany colours=blue comments=Hi"
      job sign-field "\$V sign-field $e out.pdf sig1 --page 1 --size 4096 && \$V signatures out.pdf"
      job copy-widget "\$V copy-widget \$I/rl-form.pdf name $e -o out.pdf --page 1"
      # document edits
      job optimize "\$V optimize $e out.pdf"
      job optimize-unused "\$V optimize $e out.pdf --unused"
      job optimize-images "\$V optimize $e out.pdf --images 72"
      job toc "\$V toc $e out.pdf"
      job toc-options "\$V toc $e out.pdf --level 2 --font Helvetica --size 10"
      job redact-area "\$V redact $e out.pdf --area 1:100,100,300,300"
      if [ "$word" != - ]; then
        job redact-mark "\$V redact $e out.pdf --mark '$word'"
        job redact-text-only "\$V redact $e out.pdf --text-only --mark '$word' --area 1:100,100,50,50"
      fi
      job sanitize "\$V sanitize $e out.pdf"
      for opt in active-content search-index links off-page overlaps hidden-text; do
        job "sanitize-$opt" "\$V sanitize $e out.pdf --$opt"
      done
      job pdfa "\$V pdfa $e out.pdf"
      job pdfa-1b "\$V pdfa $e out.pdf --part 1 --conformance b"
      job pdfa-2a "\$V pdfa $e out.pdf --part 2 --conformance a"
      job pdfa-3u "\$V pdfa $e out.pdf --part 3 --conformance u"
      job pdfa-level "\$V pdfa $e out.pdf --level 2b"
      if [ "$word" != - ]; then
        job edit-text-replace "\$V edit-text $e out.pdf --page 1 --find '$word' --replace Changed --all"
        job edit-text-replace-first "\$V edit-text $e out.pdf --page 1 --find '$word' --replace X --match-case --whole-word"
        job compare "\$V edit-text $e new.pdf --page 1 --find '$word' --replace Changed --all && \$V compare $e new.pdf --out side.pdf --details && for l in 2 3 4 5 6; do \$V compare $e new.pdf --level \$l; done"
      fi
      job edit-text-insert "\$V edit-text $e out.pdf --page 1 --at $xy --insert 'Inserted words'"
      job edit-text-fallback "\$V edit-text $e out.pdf --page 1 --at $xy --insert 'Ω 季度' --fallback-font 'DejaVu Sans'"
      job edit-text-style "\$V edit-text $e out.pdf --page 1 --at $xy --style bold"
      job edit-objects-rotate "\$V edit-objects $e out.pdf --page 1 --rotate 1 30"
      job edit-objects-alpha "\$V edit-objects $e out.pdf --page 1 --alpha 1 0.5"
      job edit-objects-remove "\$V edit-objects $e out.pdf --page 1 --remove $obj"
      job edit-objects-front "\$V edit-objects $e out.pdf --page 1 --front $obj"
      job edit-objects-back "\$V edit-objects $e out.pdf --page 1 --back $obj"
      job compare-other "\$V compare $e \$I/lo-report.pdf --out side.pdf"
      job attach "\$V attach $e \$I/note.txt \$I/stamp.png -o out.pdf && \$V detach out.pdf files"
      job detach "\$V detach $e files"
      job render "\$V render $e pages --dpi 72 --annotations"
      job render-page "\$V render $e pages --dpi 100 --pages 1"
      if [ "$name" = scan-jpeg ]; then
        job image-erase "\$V image $e out.pdf --page 1 --image 1 --erase 0,0,50,50"
        job image-crop "\$V image $e out.pdf --page 1 --image 1 --crop 0,0,100,100"
        job image-strip "\$V image $e out.pdf --page 1 --image 1 --strip-metadata"
        job ocr "\$V ocr $e out.pdf"
        job ocr-dpi "\$V ocr $e out.pdf --pages 1 --dpi 100"
        job ocr-field "\$V ocr $e --field top=1:50,50,200,100"
        job ocr-region "\$V ocr $e out.pdf --region 1:50,50,200,100"
      fi
    done
  done
}

# The inputs every job reads, copied into the tree's folder in/.
make_inputs() {
  local into=$1 entry name
  mkdir -p "$into"
  for entry in "${corpus[@]}"; do
    name=${entry%% *}
    [ "$name" = luatex ] && continue
    cp "$repo/tests/corpus/$name.pdf" "$into/"
  done
  cp "$repo/tests/corpus/real/luatex.pdf" "$into/"
  qpdf --static-id --empty --pages "$into/luatex.pdf" 1-10 -- "$into/luatex-1-10.pdf"
  cp "$repo/fuzz/seeds/xfdf/mu-annots.xfdf" "$into/"
  printf 'attached note\n' >"$into/note.txt"
  # A 16 x 8 RGBA picture for the image stamp.
  python3 - "$into/stamp.png" <<'EOF'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
rows = b''.join(b'\0' + b''.join(bytes([x * 16, y * 32, 128, 200]) for x in range(16)) for y in range(8))
with open(sys.argv[1], 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 8, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
EOF
}

# A library preloaded into every job: time() answers one fixed moment
# (2026-06-15 12:34:56 UTC) and getrandom() a fixed sequence, so that
# dates, document ids, font subset tags, AES initialisation vectors and
# keys, uuids and RTF ids come out the same in every run of a host. The
# monotonic clocks are left alone (timeouts and waits need them).
make_preload() {
  gcc -shared -fPIC -O2 -o "$1" -x c - -lpthread <<'EOF'
#define _GNU_SOURCE
#include <pthread.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>
#include <time.h>

static uint64_t state = 0x9e3779b97f4a7c15ull;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
  unsigned char* p = buffer;
  (void)flags;
  pthread_mutex_lock(&lock);
  for (size_t i = 0; i < length; ++i) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    p[i] = (unsigned char)((state * 2685821657736338717ull) >> 56);
  }
  pthread_mutex_unlock(&lock);
  return (ssize_t)length;
}

int getentropy(void* buffer, size_t length) { return getrandom(buffer, length, 0) < 0 ? -1 : 0; }

time_t time(time_t* out) {
  const time_t moment = 1781526896;
  if (out) *out = moment;
  return moment;
}
EOF
}

# Runs every job of ROOT/jobs.txt with HOST into ROOT/out.
run_tree() {
  local host=$1 root
  host=$(cd "$(dirname "$host")" && pwd)/$(basename "$host")
  root=$(cd "$2" && pwd)
  rm -rf "$root/out"
  mkdir -p "$root/out"
  make_preload "$root/fixed.so" || exit 1
  printf '%s\n' "$host" >"$root/host.txt"
  "$host" --version >>"$root/host.txt" 2>&1
  seq 1 "$(wc -l <"$root/jobs.txt")" | xargs -r -P "${PARALLEL:-8}" -n 1 bash "$script" --job "$root" "$host"
}

# The lines of a job list whose id matches ONLY.
only_jobs() { ONLY=${ONLY:-.} awk -F '\t' '$1 ~ ENVIRON["ONLY"]'; }

# A new tree in ROOT: the inputs, the job list (ONLY applied) and HOST's outputs.
new_tree() {
  local host=$1 root=$2
  rm -rf "$root"
  mkdir -p "$root"
  make_inputs "$root/in"
  list_jobs | only_jobs >"$root/jobs.txt"
  [ -s "$root/jobs.txt" ] || { echo "no job matches ONLY=${ONLY:-}" >&2; exit 2; }
  run_tree "$host" "$root"
}

# One job: line N of ROOT/jobs.txt run with HOST.
run_job() {
  local root=$1 host=$2 line id commands threads dir
  line=$(sed -n "${3}p" "$root/jobs.txt")
  id=${line%%	*}
  commands=${line#*	}
  threads=${id%%.*}
  dir=$root/out/$id
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && LD_PRELOAD=$root/fixed.so V=$host I=../../in VANTREL_THREADS=${threads#t} TZ=UTC LC_ALL=C.UTF-8 \
    timeout 600 bash -c "$commands" >.stdout 2>.stderr </dev/null
  echo $? >"$dir/.rc")
}

# The jobs of the list JOBS in ROOT/out normalised into NORM, one folder per
# job (with .missing when ROOT has no such job): its list of files and
# each file, zip packages as their entry list and entries, texts with the
# tree's and the host's folders and the random parts below masked,
# everything else linked as it is.
normalise_tree() {
  python3 - "$1" "$2" "$3" "${PARALLEL:-8}" <<'EOF'
import multiprocessing, os, re, shutil, sys, zipfile

root, norm, jobs, parallel = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3], int(sys.argv[4])
out = os.path.join(root, 'out')

def is_text(data):
    return b'\0' not in data[:65536]

with open(os.path.join(root, 'host.txt'), 'rb') as f:
    host = os.path.dirname(f.readline().strip())

# What differs between two runs of one host even with the fixed clock and
# random source: the six random characters of temporary files and folders
# (mkdtemp and mkstemp draw their own) where a message names them, and
# the RTF shape and text box ids, drawn in page order from a generator
# each page reseeds, so that with several threads they depend on which
# thread lays out which page first (the masks of bench/compare_outputs.sh).
def temp_name(match):
    return re.sub(rb'([._-])[A-Za-z0-9]{6}(?=/|$)', rb'\1XXXXXX', match.group(0))

def mask(data):
    data = data.replace(root.encode(), b'ROOT').replace(host, b'HOST')
    data = re.sub(rb'/tmp/[^\s:\'"<>]*', temp_name, data)
    data = re.sub(rb'shplid[0-9]+', rb'shplid#', data)
    return re.sub(rb'lTxid\}\{\\sv [0-9]+', rb'lTxid}{sv#', data)

# A zip entry's extra fields with the times of the extended timestamp
# field (0x5455) zeroed: the writers stamp entries with the files' times.
def extra_without_times(extra):
    fields, at = b'', 0
    while at + 4 <= len(extra):
        kind, size = int.from_bytes(extra[at:at + 2], 'little'), int.from_bytes(extra[at + 2:at + 4], 'little')
        data = extra[at + 4:at + 4 + size]
        if kind == 0x5455 and data:
            data = data[:1] + bytes(len(data) - 1)
        fields += extra[at:at + 4] + data
        at += 4 + size
    return fields + extra[at:]

def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)

def zip_entries(source, target):
    with zipfile.ZipFile(source) as package:
        lines = []
        for info in package.infolist():
            lines.append('%s method=%d flags=%d crc=%08x packed=%d size=%d extra=%s attributes=%x' % (
                info.filename, info.compress_type, info.flag_bits, info.CRC, info.compress_size,
                info.file_size, extra_without_times(info.extra).hex(), info.external_attr))
            if not info.is_dir():
                data = package.read(info)
                write(os.path.join(target, 'entries', info.filename.lstrip('/')), mask(data) if is_text(data) else data)
        lines.append('comment=%s' % package.comment.hex())
        write(os.path.join(target, '.entries'), ('\n'.join(lines) + '\n').encode())

def normalise(job):
    source, target = os.path.join(out, job), os.path.join(norm, job)
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    listing = []
    if not os.path.isdir(source):
        write(os.path.join(target, '.missing'), b'')
        return 0
    for folder, dirs, files in os.walk(source):
        dirs.sort()
        for name in sorted(dirs) + sorted(files):
            listing.append(os.path.relpath(os.path.join(folder, name), source))
        for name in files:
            path = os.path.join(folder, name)
            copy = os.path.join(target, os.path.relpath(path, source))
            with open(path, 'rb') as f:
                head = f.read(4)
            if head == b'PK\x03\x04':
                try:
                    zip_entries(path, copy + '.zip')
                    continue
                except (zipfile.BadZipFile, OSError, ValueError) as error:
                    write(copy + '.zip/.error', str(error).encode())
            with open(path, 'rb') as f:
                data = f.read()
            if is_text(data):
                write(copy, mask(data))
            else:
                os.makedirs(os.path.dirname(copy), exist_ok=True)
                try:
                    os.link(path, copy)
                except OSError:
                    shutil.copyfile(path, copy)
    write(os.path.join(target, '.listing'), ('\n'.join(sorted(listing)) + '\n').encode())
    return sum(1 for path in listing if os.path.isfile(os.path.join(source, path)))

if __name__ == '__main__':
    os.makedirs(norm, exist_ok=True)
    with open(jobs, encoding='utf-8') as f:
        ids = [line.split('\t', 1)[0] for line in f if line.strip()]
    with multiprocessing.Pool(parallel) as pool:
        print(sum(pool.map(normalise, ids, chunksize=8)))
EOF
}

case ${1:-} in
  --job) run_job "$2" "$3" "$4"; exit 0 ;;
  --list) list_jobs; exit 0 ;;
  --store)
    [ $# = 3 ] || { echo "usage: $0 --store DIR HOST" >&2; exit 2; }
    new_tree "$3" "$2"
    echo "stored $(wc -l <"$2/jobs.txt") jobs of $3 in $2"
    exit 0
    ;;
esac
[ $# = 2 ] || { sed -n '2,/^set /p' "$0" | sed '$d' >&2; exit 2; }

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -z "${KEEP:-}" ] && trap 'rm -rf "$work"' EXIT
start=$(date +%s)
# A stored tree as either side: the other host runs its job list (the
# jobs ONLY keeps) on its input copies.
stored() { [ -d "$1" ] && [ -f "$1/jobs.txt" ]; }
rerun() {
  rm -rf "$2" && mkdir -p "$2" && cp -a "$1/in" "$2/" && only_jobs <"$1/jobs.txt" >"$2/jobs.txt"
  [ -s "$2/jobs.txt" ] || { echo "no job matches ONLY=${ONLY:-}" >&2; exit 2; }
  run_tree "$3" "$2"
}
if stored "$1" && stored "$2"; then
  before=$(cd "$1" && pwd)
  after=$(cd "$2" && pwd)
  only_jobs <"$before/jobs.txt" >"$work/jobs.txt"
elif stored "$1"; then
  before=$(cd "$1" && pwd)
  after=$work/after
  rerun "$before" "$after" "$2"
  cp "$after/jobs.txt" "$work/jobs.txt"
elif stored "$2"; then
  after=$(cd "$2" && pwd)
  before=$work/before
  rerun "$after" "$before" "$1"
  cp "$before/jobs.txt" "$work/jobs.txt"
else
  before=$work/before
  after=$work/after
  new_tree "$1" "$before"
  rerun "$before" "$after" "$2"
  cp "$before/jobs.txt" "$work/jobs.txt"
fi
files=$(normalise_tree "$before" "$work/norm-before" "$work/jobs.txt")
normalise_tree "$after" "$work/norm-after" "$work/jobs.txt" >/dev/null

# A PDF's decrypted QDF form without the first /ID string: the same for two
# files that differ only in what was drawn at random (an id, a key).
qdf_form() {
  qpdf --qdf --object-streams=disable --decrypt --password=owner --static-id "$1" - 2>/dev/null |
    sed -E 's#/ID \[ *<[0-9a-fA-F]*>#/ID [<>#'
}

# One line per job whose normalised outputs differ, naming its files; a
# differing PDF whose QDF forms agree is marked so.
jobs=$(wc -l <"$work/jobs.txt")
(cd "$work" && diff -rq norm-before norm-after 2>&1) | while IFS= read -r line; do
  case $line in
    "Files norm-before/"*" differ")
      path=${line#Files norm-before/}
      path=${path%% and norm-after/*}
      note=
      case $path in
        *.pdf) cmp -s <(qdf_form "$before/out/$path") <(qdf_form "$after/out/$path") && note=" (same QDF form)" ;;
      esac
      printf '%s\t%s%s\n' "${path%%/*}" "${path#*/}" "$note"
      ;;
    "Only in "*)
      where=${line#Only in norm-}
      side=${where%%[/:]*}
      where=${where#"$side"}
      name=${where##*: }
      where=${where%: *}
      where=${where#/}
      if [ -z "$where" ]; then
        printf '%s\t(job of %s only)\n' "$name" "$side"
      elif [ "$where" = "${where%%/*}" ]; then
        printf '%s\t%s (%s only)\n' "$where" "$name" "$side"
      else
        printf '%s\t%s/%s (%s only)\n' "${where%%/*}" "${where#*/}" "$name" "$side"
      fi
      ;;
    *) printf '?\t%s\n' "$line" ;;
  esac
done | awk -F '\t' '{ if (!($1 in seen)) { order[++n] = $1; seen[$1] = $2 } else seen[$1] = seen[$1] ", " $2 }
  END { for (i = 1; i <= n; i++) print "differs: " order[i] ": " seen[order[i]] }' >"$work/differs.txt"
cat "$work/differs.txt"
count=$(wc -l <"$work/differs.txt")
echo "$count of $jobs jobs differ ($files output files before, $(($(date +%s) - start)) s)"
[ "$count" = 0 ]
