// Recognises page images into layout pages through the layout context's
// OCR registry, as a conversion with OCR does: the engine starts, the page
// image is opened and its recognition loaded into a fresh layout page.
//
//   ocr_bench [--lang CODE] IMAGE...
//
// Each image (a 300-dpi page, as the pipeline renders it) is recognised
// twice: once with the engine started for it (cold) and once over an
// engine already running (warm). Prints per image "image<TAB>cold_ms<TAB>
// warm_ms<TAB>frames", then "warm_total_ms", "cold_total_ms" and
// "peak_rss_kib". The exit status is 1 when a page fails.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "bench/peak_memory.h"
#include "layout/model/layout_page.h"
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

}  // namespace

int main(int argc, char** argv) {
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
