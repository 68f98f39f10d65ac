// pdfa_bench PDF [PART] [--runs N] [--out FILE]: loads PDF, converts it to
// PDF/A-PART B (default 2) in place and saves it in full, as Ghostscript's
// pdfwrite does the same work with -dPDFA. Prints the saved size, the peak
// resident memory and, last, the fastest run in milliseconds. run_all.sh
// times Ghostscript beside it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "api/public/pdf_factory.h"
#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "lib/library_wiring.h"
#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"

extern "C" IPdfFactory* CreateFactory();

namespace {

struct Options {
  const char* pdf = nullptr;
  const char* out = nullptr;
  int part = 2;
  int runs = 3;
};

// One load, conversion and full save; milliseconds, -1 on failure.
double RunOnce(const Options& options, size_t* savedSize) {
  const auto start = std::chrono::steady_clock::now();
  CEngineDocument document;
  if (document.LoadFromPath(options.pdf, nullptr, 0) != 0) {
    std::fprintf(stderr, "pdfa_bench: %s does not load\n", options.pdf);
    return -1;
  }
  CPdfAConverter converter(&document);
  if (!converter.Reset()) return -1;
  converter.SetIdentification(options.part, 'B');
  if (!converter.Convert(nullptr)) {
    std::fprintf(stderr, "pdfa_bench: the conversion failed\n");
    return -1;
  }
  CPdfiumMemoryFileWrite writer;
  if (document.Save(&writer, nullptr, nullptr, false, false, false, nullptr) == 0) {
    std::fprintf(stderr, "pdfa_bench: the save failed\n");
    return -1;
  }
  const std::vector<uint8_t> bytes = writer.TakeBytes();
  *savedSize = bytes.size();
  if (options.out) {
    FILE* file = std::fopen(options.out, "wb");
    if (!file) return -1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) return -1;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      options.runs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      options.out = argv[++i];
    } else if (!options.pdf) {
      options.pdf = argv[i];
    } else {
      options.part = std::atoi(argv[i]);
    }
  }
  if (!options.pdf || options.part < 1 || options.part > 3 || options.runs < 1) {
    std::fprintf(stderr, "usage: pdfa_bench PDF [1|2|3] [--runs N] [--out FILE]\n");
    return 2;
  }
  // The library started as a host starts it: the substitution needs the
  // installed fonts.
  CreateFactory();
  PdfiumInstallStreamDecoder();
  size_t savedSize = 0;
  const double ms = bench::Fastest(options.runs, [&] { return RunOnce(options, &savedSize); });
  if (ms < 0) return 1;
  std::printf("part\t%d\nsaved_bytes\t%zu\npeak_rss_kib\t%ld\npdfa_ms\t%.1f\n", options.part, savedSize,
              bench::ResidentPeakKiB(), ms);
  return 0;
}
