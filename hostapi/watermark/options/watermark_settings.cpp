/*
 * Clones and compares watermark settings by handling the shared placement in the base class and
 * the layering, print and tiling values here.
 */
#include "hostapi/watermark/options/watermark_settings.h"

IPdfArtifactContent* CWatermarkSettings::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CWatermarkSettings;
  if (!clone) return CloneFailed();
  CopyPlacementTo(*clone);
  clone->onTop_ = onTop_;
  clone->fixedPrint_ = fixedPrint_;
  clone->tiled_ = tiled_;
  clone->tileXStep_ = tileXStep_;
  clone->tileYStep_ = tileYStep_;
  // Copying the source may have set an error, yet the clone is still returned, so success is set
  // again.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return clone;
}

bool CWatermarkSettings::IsEqual(IPdfArtifactContent* other) {
  const CKeepLastError kept;
  // The type must be known before the cast below.
  if (!other || other->GetContentType() != kPdfWatermarkContent) return false;
  auto* theirs = static_cast<IPdfWatermarkSettings*>(other);
  return PlacementEqual(theirs) && theirs->GetOnTop() == onTop_ && theirs->GetFixedPrint() == fixedPrint_ &&
         theirs->GetTiled() == tiled_ && theirs->GetTileXStep() == tileXStep_ &&
         theirs->GetTileYStep() == tileYStep_;
}
