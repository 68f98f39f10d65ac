// Hidden-text clean-up over one file: the analysis (each page drawn once
// without its text at one pixel per point, then every text object tested
// for placement, clipping, cover and colour), the removal of what it found
// with the pages and forms written anew, then a full save; for comparison
// with `pdftoppm -r 72` of all pages, which draws each page once.
//
//   cleanup_bench FILE
//
// Prints each step's time, the pages with hidden text, the peak resident
// memory and, last, the total time in milliseconds.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "api/public/pdf_feature_remover.h"
#include "api/public/pdf_integer_list.h"
#include "api/public/pdf_ref.h"
#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "pdf/api/pdf_feature_remover.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cleanup_bench FILE\n");
    return 2;
  }
  const std::string path = argv[1];
  const auto start = Clock::now();
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);
  CEngineDocument document;
  if (document.Load(CPdfiumPathFileRead::Open(path).release(), "", kPasswordNulTerminated, true) !=
      kEngineLoadSuccess) {
    std::fprintf(stderr, "%s: does not load\n", path.c_str());
    return 1;
  }
  PdfRef<IPdfFeatureRemover> remover(NewFeatureRemover(&document));
  if (!remover) return 1;

  auto step = Clock::now();
  PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
  std::printf("analysis\t%d pages\t%lld with hidden text\t%.1f ms\n", document.GetPageCount(),
              pages ? static_cast<long long>(pages->GetCount()) : -1LL, MillisecondsSince(step));

  step = Clock::now();
  remover->RemoveHiddenText();
  std::printf("removal\t%.1f ms\n", MillisecondsSince(step));

  step = Clock::now();
  CPdfiumMemoryFileWrite output;
  if (!document.Save(&output, nullptr, nullptr, false, true, true, nullptr)) {
    std::fprintf(stderr, "%s: save failed\n", path.c_str());
    return 1;
  }
  std::printf("save\t%zu bytes\t%.1f ms\n", output.GetBytes().size(), MillisecondsSince(step));
  std::printf("peak memory\t%ld KiB\n", bench::ResidentPeakKiB());
  std::printf("total ms\t%.1f\n", MillisecondsSince(start));
  return 0;
}
