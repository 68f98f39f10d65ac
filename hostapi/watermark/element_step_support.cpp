/*
 * Counts the references an edit step holds on its contents and runs one apply or remove through
 * the manager, clearing the last error first and setting it on failure.
 */
#include "hostapi/watermark/element_step_support.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

void AddRefContents(const ContentList& list) {
  for (IPdfArtifactContent* content : list) {
    if (content) content->AddRef();
  }
}

void ReleaseContents(ContentList* list) {
  for (IPdfArtifactContent* content : *list) {
    if (content) content->Release();
  }
  // With the list emptied, a second call finds nothing to release twice.
  list->clear();
}

bool FailedElementStep() {
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

bool RunElementContentStep(CWatermarkManager* manager, IPdfArtifactContent* content, bool apply, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!manager || !content) return FailedElementStep();
  const bool ok = apply ? manager->ApplyContent(content, progress) : manager->RemoveContent(content, progress);
  return ok || FailedElementStep();
}
