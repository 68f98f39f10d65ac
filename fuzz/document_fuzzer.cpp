// Fuzzes the whole path a document takes: loading from bytes (header
// search, cross-reference tables and streams, repair, object streams,
// filters, security with an empty password, the page tree), then for each
// page its content parsed, a render at low resolution with annotations and
// its text page with links. Nothing may crash, hang or allocate without
// bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS document_fuzzer)

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_platform.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/render/pdfium_annot_display.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "platform/pdf/text/pdfium_text_page.h"

namespace {

// Pages looked at per input; inputs with more pages are fuzzed by their
// first ones, so one execution stays short.
constexpr int kMaxPages = 16;
// Renders at 1/8 of 72 dpi, at most this many pixels a side.
constexpr double kScale = 1.0 / 8;
constexpr int kMaxSide = 128;

// Pixels a side for a page side of `points`, clamped before the cast: a
// damaged page box can be far larger than an int or not a number.
int SidePixels(double points) {
  const double pixels = std::ceil(points * kScale);
  if (!(pixels >= 1)) return 1;
  return pixels > kMaxSide ? kMaxSide : static_cast<int>(pixels);
}

void Render(CEngineDocument& document, CEnginePage& engine) {
  CPdfiumPage* page = engine.GetPlatformPage();
  if (!page) return;
  const CPdfiumPageGeometry& geometry = *page;
  const int width = SidePixels(geometry.GetPageWidth());
  const int height = SidePixels(geometry.GetPageHeight());
  std::unique_ptr<CPdfiumBitmap> bitmap = CPdfiumBitmap::Create(width, height, pdfium_bitmap_format::kRgb32);
  if (!bitmap) return;
  bitmap->Clear(0xFFFFFFFF);
  CPdfiumRenderDevice device;
  device.AttachBitmap(bitmap.get());
  CPdfiumRenderContext context(page);
  const CPdfiumMatrix matrix = geometry.GetDisplayMatrix(0, 0, width, height, 0);
  context.AppendLayer(page, matrix);
  CPdfiumDocument* platform = document.GetPdfDocument();
  std::unique_ptr<CPdfiumAnnotDisplay> annots;
  if (platform && geometry.GetPageDict()) {
    annots = std::make_unique<CPdfiumAnnotDisplay>(platform, geometry.GetPageDict());
    annots->DisplayAnnots(page, &context, false, matrix, 3);
  }
  CPdfiumRenderOptions options;
  device.StartRendering();
  context.Render(&device, &options);
  device.EndRendering();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::StartPlatform();
  CEngineDocument document;
  if (document.Load(new CPdfiumBufferFileRead(data, size), "", 0, true) != kEngineLoadSuccess) return 0;
  const int pages = std::min(document.GetPageCount(), kMaxPages);
  for (int index = 0; index < pages; ++index) {
    std::shared_ptr<CEnginePage> page = document.GetPage(index);
    if (!page || !page->ParseContent()) continue;
    Render(document, *page);
    if (CPdfiumTextPage* text = page->GetTextPage()) {
      text->GetText();
      page->GetLinkExtractor();
    }
    page->ClearCaches();
  }
  return 0;
}
