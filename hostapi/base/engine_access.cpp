/*
 * Reaches the engine objects by querying private interface ids and casting the pointer that comes
 * back.
 */
#include "hostapi/base/engine_access.h"

#include "api/public/pdf_document.h"
#include "api/public/pdf_page.h"
#include "hostapi/base/private_ids.h"

CEngineDocument* GetEngineDocumentWrapper(IPdfUnknown* document) {
  void* engine = nullptr;
  if (!document || !document->QueryInterface(kPdfEngineDocumentId, &engine)) return nullptr;
  return static_cast<CEngineDocument*>(engine);
}

CEnginePage* GetEnginePage(IPdfUnknown* page) {
  if (!page) return nullptr;
  void* out = nullptr;
  // The answer is not tested: `out` starts null and stays so unless the query sets it.
  page->QueryInterface(kPdfEnginePageId, &out);
  return static_cast<CEnginePage*>(out);
}
