#!/usr/bin/env bash
# Installs a build into a staging folder (DESTDIR) and checks it the way
# another project sees it: the installed files, the library's SONAME and
# exports, the pkg-config answer, and a host outside the tree built once
# with find_package(Vantrel) and once with pkg-config, run on a corpus file
# and compared with pdfinfo. The installed programs must open nothing under
# the source or build tree.
#
#   tests/consumer/run.sh BUILD_DIR
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
prefix=/opt/vantrel
work="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-consumer.XXXXXX")"
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
root="$stage$prefix"

fail() {
  echo "consumer: $*" >&2
  exit 1
}
trap 'echo "consumer: the step at line $LINENO failed" >&2' ERR

DESTDIR="$stage" cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# Only the library, its headers, its two package descriptions and the host.
libdir="$(cd "$root" && ls -d lib*/ | head -n1)"
libdir="${libdir%/}"
while read -r file; do
  case "$file" in
    bin/vantrel | "$libdir"/libvantrel.so | "$libdir"/libvantrel.so.* | "$libdir"/pkgconfig/vantrel.pc) ;;
    "$libdir"/cmake/Vantrel/*.cmake | include/vantrel/*.h) ;;
    *) fail "unexpected installed file $file" ;;
  esac
done < <(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
diff <(cd "$source_dir/api/public" && ls ./*.h | sed 's|^\./||') <(cd "$root/include/vantrel" && ls) \
  || fail "include/vantrel does not hold exactly api/public's headers"
if grep -lE 'vantrel_[a-z]|INTERFACE_LINK_LIBRARIES' "$root/$libdir"/cmake/Vantrel/*.cmake; then
  fail "the CMake package names a static library or a link dependency"
fi
if grep -lF -e "$source_dir" -e "$build_dir" "$root/$libdir"/cmake/Vantrel/*.cmake "$root/$libdir/pkgconfig/vantrel.pc"; then
  fail "the package descriptions name the source or build tree"
fi

library="$root/$libdir/libvantrel.so"
soname="$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')"
[[ "$soname" == libvantrel.so.[0-9]* ]] || fail "SONAME is '$soname'"
[[ -f "$root/$libdir/$soname" ]] || fail "$soname is not installed"
exports="$(nm -D --defined-only "$library" | awk '{print $3}' | sort | paste -sd' ')"
[[ "$exports" == "CreateFactory GetPdfLastError" ]] || fail "exports are: $exports"

# Without a sysroot pkg-config answers for the final prefix.
flags="$(PKG_CONFIG_LIBDIR="$root/$libdir/pkgconfig" pkg-config --cflags --libs vantrel | xargs)"
[[ "$flags" == "-I$prefix/include -L$prefix/$libdir -lvantrel" ]] || fail "pkg-config gives: $flags"

# The corpus file is copied out of the tree, so that a path under the source
# or build tree in the trace below can only be one the programs found alone.
input="$work/input.pdf"
cp "$source_dir/tests/corpus/lo-report.pdf" "$input"
pages="$(pdfinfo "$input" | awk '/^Pages:/ {print $2}')"

cmake -S "$source_dir/tests/consumer" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$root" >/dev/null
cmake --build "$work/cmake" >/dev/null
# shellcheck disable=SC2046  # pkg-config's answer is a list of words
PKG_CONFIG_LIBDIR="$root/$libdir/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$stage" \
  c++ -std=c++17 -Wall -Wextra -Werror "$source_dir/tests/consumer/consumer.cpp" -o "$work/consumer-pkgconfig" \
  $(PKG_CONFIG_LIBDIR="$root/$libdir/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$stage" pkg-config --cflags --libs vantrel)

# trace NAME COMMAND...: runs COMMAND in the work folder, recording every file
# it looks at; its output goes to NAME.out, its exit status is returned.
trace() {
  local name="$1" status=0
  shift
  (cd "$work" && strace -f -qq -e trace=%file -o "$work/$name.trace" "$@") >"$work/$name.out" 2>&1 || status=$?
  sed "s|^|  $name: |" "$work/$name.out"
  if grep -F -e "\"$source_dir/" -e "\"$build_dir/" "$work/$name.trace"; then
    fail "$name looked for files under the source or build tree"
  fi
  return "$status"
}

# The page count, once the library gives one, is pdfinfo's; until then the
# library says which step it refuses.
check_pages() {
  local name="$1" line
  line="$(grep -m1 '^pages: ' "$work/$name.out")" || fail "$name gives no page count line"
  [[ "$line" == "pages: $pages" || "$line" == "pages: no converter factory "* ||
     "$line" == "pages: no text converter "* ]] || fail "$name: '$line', pdfinfo counts $pages pages"
}

check_consumer() {
  local name="$1"
  shift
  trace "$name" "$@" "$input" "$work/$name.zip" || fail "$name failed"
  check_pages "$name"
  unzip -p "$work/$name.zip" input.pdf | cmp -s - "$input" || fail "$name's zip archive does not hold the PDF"
}

echo "consumer: installed $soname, exports $exports"
echo "consumer: pkg-config --cflags --libs vantrel: $flags"
check_consumer find_package "$work/cmake/consumer"
LD_LIBRARY_PATH="$root/$libdir" check_consumer pkg-config "$work/consumer-pkgconfig"
# The installed host finds the library in ../lib: it exits 3 only when it
# cannot load it, 1 when the library refuses a step.
status=0
trace host "$root/bin/vantrel" info "$input" || status=$?
case "$status" in
  0) check_pages host ;;
  1) grep -q 'not available in this build' "$work/host.out" || fail "the installed host failed" ;;
  *) fail "the installed host exits with $status" ;;
esac
echo "consumer: passed"
