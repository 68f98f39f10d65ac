#!/usr/bin/env bash
# Makes data/r2l-hebrew.pdf: two lines of Hebrew (שלום עולם / ספר טוב מאוד)
# and a mixed one (שלום abc)
# set by LibreOffice from a plain-text file, with the catalog's
# /ViewerPreferences << /Direction /R2L >> added through qpdf's QDF form.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'שלום עולם\nספר טוב מאוד\nשלום abc\n' > r2l.txt
soffice --headless -env:UserInstallation="file://$work/profile" --convert-to pdf r2l.txt >/dev/null
qpdf --qdf --object-streams=disable r2l.pdf q.pdf
sed 's|^  /Type /Catalog$|  /Type /Catalog\n  /ViewerPreferences << /Direction /R2L >>|' q.pdf > q2.pdf
fix-qdf q2.pdf > q3.pdf
qpdf --compress-streams=y --object-streams=generate --deterministic-id q3.pdf "$here/data/r2l-hebrew.pdf"
