/*
 * Shares the reference counting, error reporting and single-content run that edit steps need;
 * ReleaseContents gives back what one AddRefContents took on the same list.
 */
#include "pdf/api/element_step_support.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"

void AddRefContents(const ArtifactContentVector& list) {
  for (IPdfArtifactContent* content : list) {
    if (content) content->AddRef();
  }
}

void ReleaseContents(ArtifactContentVector* list) {
  for (IPdfArtifactContent* content : *list) {
    if (content) content->Release();
  }
  // Emptying the list keeps a second call from releasing the same references again.
  list->clear();
}

bool FailedElementStep() {
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

bool RunElementContentStep(IPdfUnknown* manager, IPdfArtifactContent* content, bool apply, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const ArtifactElementWiring& wiring = GetArtifactElementWiring();
  if (!manager || !content || !wiring.applyContent || !wiring.removeContent) return FailedElementStep();
  const bool ok = apply ? wiring.applyContent(manager, content, progress) : wiring.removeContent(manager, content, progress);
  // The failure call runs only when the hook returned false.
  return ok || FailedElementStep();
}
