/*
 * Clones and compares background contents through the placement helpers of the base class.
 */
#include "hostapi/watermark/options/background_content.h"

IPdfArtifactContent* CBackgroundContent::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CBackgroundContent;
  if (!clone) return CloneFailed();
  CopyPlacementTo(*clone);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return clone;
}

bool CBackgroundContent::IsEqual(IPdfArtifactContent* other) {
  // The getters called below clear the last error, so the guard must come before them.
  const CKeepLastError kept;
  if (!other || other->GetContentType() != kPdfBackgroundContent) return false;
  return PlacementEqual(static_cast<IPdfBackgroundContent*>(other));
}
