// Recognises page images into layout pages through the layout context's
// OCR registry, as a conversion with OCR does: the engine starts, the page
// image is opened and its recognition loaded into a fresh layout page.
//
//   ocr_bench [--lang CODE] IMAGE...
//   ocr_bench --searchable PDF...
//
// Each image (a 300-dpi page, as the pipeline renders it) is recognised
// twice: once with the engine started for it (cold) and once over an
// engine already running (warm). Prints per image "image<TAB>cold_ms<TAB>
// warm_ms<TAB>frames", then "warm_total_ms", "cold_total_ms" and
// "peak_rss_kib". The exit status is 1 when a page fails.
//
// With --searchable each PDF is loaded through the library factory and
// made searchable in place by an OCR session (English, 144 dpi: every page
// rendered, recognised, exported and put in place of the original). Prints
// per file "file<TAB>pages<TAB>ms", then "peak_rss_kib" and last
// "searchable_ms_per_page".

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/pdf_factory.h"
#include "api/public/ocr_factory.h"
#include "api/public/ocr_session.h"
#include "api/public/pdf_ref.h"
#include "bench/peak_memory.h"
#include "layout/model/layout_page.h"
#include "lib/library_wiring.h"
#include "hostapi/ocr/ocr_temp_file_stream.h"
#include "ocr/engine/ocr_params_object.h"
#include "ocr/recognition/ocr_recognizer.h"
#include "platform/ocr/ocr_text.h"

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// One recognition of `image` into a new layout page; the frame count, or
// -1 on failure. A fresh parameter object when `params` is null.
int Recognize(COcrParamsObject* params, uint32_t language, const std::string& image) {
  PdfRef<COcrParamsObject> own;
  if (!params) {
    own = PdfRef<COcrParamsObject>(CreateOcrParamsObject());
    if (!own) return -1;
    params = own.Get();
  }
  if (language && !params->SetLanguages(&language, 1)) return -1;
  COcrRecognizer recognizer;
  if (!recognizer.EnsureEngine(params, 0)) return -1;
  std::wstring name;
  if (recognizer.RecognizePageImage(ocr::OcrWideFromUtf8(image.c_str()), &name, L"", L"", false) < 0) return -1;
  CLayoutPage page;
  if (recognizer.LoadResultIntoPage(name, 1, page) != 0) return -1;
  return static_cast<int>(page.items.size());
}

// RecognizeDocument over each file; the exit status.
int Searchable(const std::vector<std::string>& files) {
  WireLibrary();
  PdfRef<IPdfFactory> factory(CreateFactoryInternal());
  PdfRef<IOcrFactory> ocrFactory(factory ? factory->CreateOcrFactory() : nullptr);
  if (!ocrFactory) return 1;
  double total = 0;
  int64_t pages = 0;
  int status = 0;
  for (const std::string& file : files) {
    PdfRef<IPdfDocument> document(factory->CreateDocument());
    PdfRef<COcrTempFileStream> stream(NewOcrTempFileStream());
    if (!stream->Open(file.c_str(), "rb") || document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) {
      std::fprintf(stderr, "%s: cannot load\n", file.c_str());
      status = 1;
      continue;
    }
    PdfRef<IPdfPages> collection(document->GetPages());
    const int32_t count = collection ? collection->GetCount() : 0;
    uint32_t made = 0;
    PdfRef<IOcrSession> session(ocrFactory->CreateSession(&made));
    if (!session) return 1;
    const uint32_t english = 5;
    session->SetLanguages(&english, 1);
    session->SetResolution(144);
    session->ResetCancel();
    auto start = std::chrono::steady_clock::now();
    const int32_t result = session->RecognizeDocument(document.Get(), nullptr);
    const double ms = Milliseconds(start);
    if (result != 0) status = 1;
    total += ms;
    pages += count;
    std::printf("%s\t%d\t%.1f\n", file.c_str(), count, ms);
  }
  std::printf("peak_rss_kib\t%ld\nsearchable_ms_per_page\t%.1f\n", bench::ResidentPeakKiB(),
              pages > 0 ? total / static_cast<double>(pages) : 0.0);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--searchable") {
    std::vector<std::string> files(argv + 2, argv + argc);
    if (files.empty()) {
      std::fprintf(stderr, "usage: ocr_bench --searchable PDF...\n");
      return 2;
    }
    return Searchable(files);
  }
  uint32_t language = 0;
  std::vector<std::string> images;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--lang" && i + 1 < argc) {
      language = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      images.push_back(argument);
    }
  }
  if (images.empty()) {
    std::fprintf(stderr, "usage: ocr_bench [--lang CODE] IMAGE...\n");
    return 2;
  }
  double coldTotal = 0, warmTotal = 0;
  int status = 0;
  for (const std::string& image : images) {
    // Cold: the engine starts for this page and stops after it.
    auto start = std::chrono::steady_clock::now();
    int frames = Recognize(nullptr, language, image);
    double cold = Milliseconds(start);
    // Warm: an engine kept running by a parameter object made beforehand.
    PdfRef<COcrParamsObject> running(CreateOcrParamsObject());
    double warm = -1;
    if (running) {
      start = std::chrono::steady_clock::now();
      int again = Recognize(running.Get(), language, image);
      warm = Milliseconds(start);
      if (again < 0) frames = -1;
    }
    if (frames < 0) status = 1;
    coldTotal += cold;
    warmTotal += warm;
    std::printf("%s\t%.1f\t%.1f\t%d\n", image.c_str(), cold, warm, frames);
  }
  std::printf("warm_total_ms\t%.1f\ncold_total_ms\t%.1f\npeak_rss_kib\t%ld\n", warmTotal, coldTotal,
              bench::ResidentPeakKiB());
  return status;
}
