/*
 * Clones and compares header/footer contents by handing the work to CopyLayoutTo and LayoutEqual
 * of the base.
 */
#include "hostapi/watermark/options/header_footer_content.h"

#include "hostapi/watermark/options/keep_last_error.h"

IPdfArtifactContent* CHeaderFooterContent::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CHeaderFooterContent;
  if (!clone) return CloneFailed();
  CopyLayoutTo(*clone);
  // Copying the layout clones the position sources, and those calls may have changed the last
  // error.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return clone;
}

bool CHeaderFooterContent::IsEqual(IPdfArtifactContent* other) {
  const CKeepLastError kept;
  // The type check is what justifies the static_cast below.
  if (!other || other->GetContentType() != kPdfHeaderFooterContent) return false;
  return LayoutEqual(static_cast<IPdfHeaderFooterContent*>(other));
}
