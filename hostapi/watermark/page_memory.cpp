#include "hostapi/watermark/page_memory.h"

#include "api/public/pdf_ref.h"
#include "hostapi/base/engine_access.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

void ReleaseParsedPage(IPdfDocument* document, IPdfPage* page, HeldPageFonts* heldFonts) {
  if (!page) return;
  // A page released already holds no fonts: holding now would only let go
  // of the fonts held for it.
  if (heldFonts && document && page->IsContentParsed()) {
    CEngineDocument* engine = GetEngineDocumentWrapper(document);
    if (CPdfiumPageDataCache* cache = engine ? CPdfiumPageDataCache::Get(engine->GetPdfDocument()) : nullptr) {
      // The oldest page's holds are let go as this page's fonts are held.
      std::vector<const CPdfiumDictionary*> holds;
      if (heldFonts->pages.size() >= HeldPageFonts::kPages) {
        holds = std::move(heldFonts->pages.front());
        heldFonts->pages.pop_front();
      }
      cache->HoldFontsInUse(&holds);
      heldFonts->pages.push_back(std::move(holds));
    }
  }
  page->ReleaseContent();
}

void ClearPageRenderCache(IPdfPage* page) {
  if (!page) return;
  PdfRef<IPdfPageRenderCache> cache(page->GetRenderCache());
  if (cache) cache->ClearCache();
}
