#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Vantrel and runs it.
#   ./build.sh demo   build the library and the host, then convert the sample PDF
#   ./build.sh test   build, then run the whole test suite
#   ./build.sh fuzz [SECONDS]   build the fuzz targets, run each for SECONDS (60)
#   ./build.sh tsan   build under ThreadSanitizer, run the side-by-side test
set -euo pipefail
cd "$(dirname "$0")"

setup() {
  local missing=() p
  while read -r p; do
    [[ -z "$p" || "$p" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done < tools/setup/packages.txt
  if ((${#missing[@]})); then
    local sudo=""
    [[ "$(id -u)" -ne 0 ]] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

# Line tables only (-g1): backtraces and sanitizer reports keep their file
# and line, and the test tree stays a few gigabytes instead of eleven, which
# matters on machines whose disk is nearly full.
DEBUG_FLAGS=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

# build [TARGET...]: configures build/ and builds the targets (everything
# when none is named).
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${DEBUG_FLAGS[@]}" >/dev/null
  local targets=() target
  for target in "$@"; do targets+=(--target "$target"); done
  cmake --build build -j"$(nproc)" "${targets[@]}"
}

# The damaged-input tests (seeded byte flips and truncations of corpus files,
# hostile streams and archives) again under AddressSanitizer and
# UndefinedBehaviorSanitizer, at 200 flips and 50 truncations per file, with
# the host's text checks of files from other producers' test suites.
# Only the test programs that hold such tests are built, and the library and
# host they load; the main build's test list says which programs those are.
DAMAGE_TESTS='Damage|Hostile|Mutation|Mutant|Truncat|Corrupt|HostText|LettersSpacedOutJoin|ASpaceGlyphPartsWords'

damage_test_programs() {
  ctest --test-dir build -N -R "$DAMAGE_TESTS" --show-only=json-v1 |
    python3 -c 'import json, os, sys
for name in sorted({os.path.basename(t["command"][0]) for t in json.load(sys.stdin)["tests"]}): print(name)'
}

sanitized_damage_tests() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${DEBUG_FLAGS[@]}" \
    -DVANTREL_SANITIZE=address,undefined -DVANTREL_BENCH=OFF >/dev/null
  local programs=() program
  while IFS= read -r program; do programs+=(--target "$program"); done < <(damage_test_programs)
  ((${#programs[@]})) || { echo "no damage tests listed in build/" >&2; return 1; }
  cmake --build build-sanitize -j"$(nproc)" --target vantrel vantrel_host "${programs[@]}"
  # GCC 12's sanitizer runtime can crash in its leak check at exit when it
  # walks the loaded library's thread-local storage through its
  # __tls_get_addr interceptor; without the interceptor it runs to its end.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0" \
  VANTREL_MUTANTS=200,50 ctest --test-dir build-sanitize -j"$(nproc)" --output-on-failure --timeout 900 \
    -R "$DAMAGE_TESTS"
}

# Conversions side by side under ThreadSanitizer in build-tsan/: the
# library and its threaded tests only: two conversions on two threads,
# one conversion's pages on several lanes, and pages and glyphs drawn on
# several threads at once. tests/tsan.supp says which reports are left out
# and why.
threaded_tests() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${DEBUG_FLAGS[@]}" \
    -DVANTREL_SANITIZE=thread -DVANTREL_BENCH=OFF >/dev/null
  cmake --build build-tsan -j"$(nproc)" --target vantrel test_lib test_convert test_platform_pdf_render \
    test_platform_pdf_font test_fonts test_platform_sysbase
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
  build-tsan/tests/lib/test_lib --gtest_filter='ConversionThreads.*'
  build-tsan/tests/convert/test_convert \
    --gtest_filter='ThreadedConversion*:PageLayoutPool*:DocumentLayoutLane*:DefaultConverterTest.ATextTask*'
  build-tsan/tests/platform/pdf/render/test_platform_pdf_render --gtest_filter='RenderThreads*'
  build-tsan/tests/platform/pdf/font/test_platform_pdf_font --gtest_filter='FontFileTest.*:SharedFontPrograms.*:SharedToUnicodeMaps.*'
  build-tsan/tests/fonts/test_fonts --gtest_filter='InstalledFontCatalog.*BuildAhead*'
  # A child forked from threads may start none under ThreadSanitizer.
  build-tsan/tests/platform/sysbase/test_platform_sysbase \
    --gtest_filter='PooledThread.*:ForEachOnThreads.*:-PooledThread.AForkedChild*'
}

# The Release build, the build type packagers and users pick first: the
# library, the host and the tools must compile warning-free at -O3 too (the
# tests and benchmarks are compiled by the main build).
release_build() {
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF >/dev/null
  cmake --build build-release -j"$(nproc)"
}

# The install as another project uses it: staged with DESTDIR, a host outside
# the tree built with find_package and with pkg-config.
consumer_test() {
  tests/consumer/run.sh build
}

# The libFuzzer targets built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/; a planted crash must fail the
# run, then each target runs for SECONDS seeded from the corpus. When the
# shared corpus is there (VANTREL_CORPUS, default ../shared/corpus), its
# PDFs of at most 1 MiB (other projects' test files among them) seed the
# PDF-taking targets as well, copied to a scratch folder first.
fuzz() {
  local seconds="${1:-60}"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${DEBUG_FLAGS[@]}" \
    -DVANTREL_FUZZ=ON -DVANTREL_SANITIZE=address,undefined -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j"$(nproc)" --target fuzzers
  fuzz/planted_crash_test.sh build-fuzz
  local shared="${VANTREL_CORPUS:-../shared/corpus}" target file
  local -a seeds=()
  if [[ -d "$shared" ]]; then
    pdfs="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-fuzz-pdfs.XXXXXX")"
    trap 'rm -rf "$pdfs"' EXIT
    while IFS= read -r -d '' file; do
      cp "$file" "$pdfs/$(realpath --relative-to="$shared" "$file" | tr / _)"
    done < <(find "$shared" -name '*.pdf' -type f -size -1025k -print0)
    for target in document_fuzzer conversion_fuzzer object_parser_fuzzer signature_span_fuzzer; do
      seeds+=(--seeds "$target=$pdfs")
    done
  fi
  fuzz/run.sh build-fuzz "$seconds" "${seeds[@]}"
}

case "${1:-}" in
  demo)
    setup
    # The library and the host only (the host loads nothing else); the
    # tests build later in the same folder with `./build.sh test`.
    build vantrel vantrel_host
    mkdir -p out
    build/bin/vantrel info examples/sample.pdf || true
    build/bin/vantrel convert examples/sample.pdf -o out/sample.docx
    ;;
  test)
    setup
    build
    ctest --test-dir build -j"$(nproc)" --output-on-failure --timeout 900
    consumer_test
    release_build
    sanitized_damage_tests
    fuzz 30
    ;;
  tsan)
    setup
    threaded_tests
    ;;
  fuzz)
    setup
    fuzz "${2:-60}"
    ;;
  *)
    echo "usage: $0 demo|test|tsan|fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
