// The document optimiser over one file: unused objects removed, page
// resources pruned (with the font layer's pass), images stored as JPEG where that is smaller, then a
// full save with object streams; for comparison with
// `qpdf --optimize-images --object-streams=generate`.
//
//   optimize_bench FILE
//
// Prints each step's time, the file size before and after with their
// ratio, and, last, the total time in milliseconds.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "bench/bench_helpers.h"
#include "fonts/embed/font_resubsetter.h"
#include "bench/engine_document_load.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/image_stream_encoder.h"
#include "pdf/model/pdf_optimizer.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

using bench::Clock;
using bench::MillisecondsSince;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return bench::Usage("optimize_bench FILE");
  const std::string path = argv[1];
  const auto start = Clock::now();
  std::unique_ptr<CPdfiumModuleManager> platform;
  CEngineDocument document;
  if (!bench::StartPlatformAndLoad(&platform, &document, path)) return 1;
  CPdfOptimizer optimizer(&document);
  // The font layer's pass over the fonts the pruning finds.
  optimizer.SetFontPass(&ResubsetDocumentFonts);

  auto step = Clock::now();
  const uint32_t unused = optimizer.FindUnusedObjects();
  optimizer.RemoveUnusedObjects();
  std::printf("unused objects\t%u\t%.1f ms\n", unused, MillisecondsSince(step));

  // The pages are parsed once and kept, as a viewer holding the document
  // keeps them: the resource pass and the image pass then share the
  // document's loaded fonts and images rather than loading them twice.
  step = Clock::now();
  std::vector<std::shared_ptr<CEnginePage>> pages;
  for (int i = 0; i < document.GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> page = document.GetPage(i);
    if (page && page->ParseContent()) pages.push_back(std::move(page));
  }
  std::printf("parse\t%.1f ms\n", MillisecondsSince(step));

  step = Clock::now();
  optimizer.OptimizeResources(nullptr);
  std::printf("resources\t%.1f ms\n", MillisecondsSince(step));

  step = Clock::now();
  // Automatic: unfiltered and Flate images become JPEG (quality 84) where
  // that is smaller, JPEG images stay, as qpdf --optimize-images does.
  ImageOptionSet jpeg;
  jpeg.Compression = kImageCompressionAutomatic;
  ImageOptionSet bilevel;
  bilevel.Compression = kImageCompressionUnchanged;
  for (const auto& page : pages) {
    if (page->ParseContent()) optimizer.ReencodeImages(page->GetPlatformPage(), true, jpeg, jpeg, bilevel);
  }
  pages.clear();
  std::printf("images\t%.1f ms\n", MillisecondsSince(step));

  step = Clock::now();
  CPdfiumMemoryFileWrite output;
  if (!document.Save(&output, nullptr, nullptr, false, true, true, nullptr)) {
    std::fprintf(stderr, "%s: save failed\n", path.c_str());
    return 1;
  }
  std::printf("save\t%.1f ms\n", MillisecondsSince(step));
  const long before = bench::FileSizeOf(path);
  const long after = static_cast<long>(output.GetBytes().size());
  std::printf("size\t%ld\t%ld\tratio %s\n", before, after,
              bench::Ratio(static_cast<double>(after), static_cast<double>(before)).c_str());
  std::printf("total ms\t%.1f\n", MillisecondsSince(start));
  return 0;
}
