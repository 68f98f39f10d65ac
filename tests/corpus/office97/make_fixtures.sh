#!/bin/sh
# Makes the Office 97 fixtures of the compound-file and Word 97 tests: the
# corpus sources saved by LibreOffice as .doc, .xls and .ppt. Run by hand;
# the results are checked in next to this script.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sources="$here/../sources"
profile=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$profile" "$out"' EXIT
convert() {  # source filter target
  soffice -env:UserInstallation="file://$profile" --headless --convert-to "$2" --outdir "$out" "$sources/$1" >/dev/null
  mv "$out/${1%.*}.${2%%:*}" "$here/$3"
}
convert lo-report.docx 'doc:MS Word 97' lo-report.doc
convert lo-cjk.docx 'doc:MS Word 97' lo-cjk.doc
convert lo-landscape.docx 'doc:MS Word 97' lo-landscape.doc
convert lo-sheet.xlsx 'xls:MS Excel 97' lo-sheet.xls
convert slides.fodp 'ppt:MS PowerPoint 97' lo-slides.ppt
