/*
 * Frees a page's parsed content or its render cache; a null page is ignored.
 */
#include "pdf/watermark/page_memory.h"

#include "api/public/pdf_ref.h"

void ReleaseParsedPage(IPdfDocument*, IPdfPage* page) {
  if (page) page->ReleaseContent();
}

void ClearPageRenderCache(IPdfPage* page) {
  if (!page) return;
  PdfRef<IPdfPageRenderCache> cache(page->GetRenderCache());
  if (cache) cache->ClearCache();
}
