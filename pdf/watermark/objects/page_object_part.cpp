/*
 * Implements the graphic properties that page objects share by reading and writing the engine
 * object reached through core_. Alpha, matrix and clip calls go directly to that object, so no
 * second copy has to be kept in step. The graph state and colour slots all go through one helper
 * that reports kNotImplemented.
 */
#include "pdf/watermark/objects/page_object_part.h"

#include "api/last_error.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_error_code.h"
#include "pdf/api/geometry_casts.h"
#include "pdf/watermark/objects/page_object_core.h"
#include "pdf/watermark/objects/page_objects.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// Returns the given failure value after setting the error, so the same helper serves slots that
// return pointers and slots that return bool.
template <class T>
T NotBuilt(T value) {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return value;
}

}  // namespace

// Graph-state and colour objects come with their own interfaces; until
// then these slots answer 0x80004001.
IPdfGraphState* CPageObjectPart::GetGraphState() { return NotBuilt<IPdfGraphState*>(nullptr); }
bool CPageObjectPart::SetGraphState(IPdfGraphState*) { return NotBuilt(false); }
IPdfColor* CPageObjectPart::GetFillColor() { return NotBuilt<IPdfColor*>(nullptr); }
bool CPageObjectPart::SetFillColor(IPdfColor*) { return NotBuilt(false); }
IPdfColor* CPageObjectPart::GetStrokeColor() { return NotBuilt<IPdfColor*>(nullptr); }
bool CPageObjectPart::SetStrokeColor(IPdfColor*) { return NotBuilt(false); }

IPdfClipPath* CPageObjectPart::GetClipPath() {
  // The caller receives a reference of its own and must release it; the part keeps using clip_
  // afterwards.
  clip_->AddRef();
  return clip_;
}

bool CPageObjectPart::SetClipPath(IPdfClipPath* clip) {
  // A clip for which no engine clip path is found, is refused before the object is touched, so its
  // old clip stays.
  CPdfiumClipPath* engine = GetEngineClipPath(clip);
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Assigns the engine value; the object keeps no pointer to the interface passed in.
  core_->GetObject()->clipPath = *engine;
  return true;
}

float CPageObjectPart::GetFillAlpha() { return core_->GetObject()->generalState.GetFillAlpha(); }

// The value is passed on without a range check here, and the result is true in every case.
bool CPageObjectPart::SetFillAlpha(float alpha) {
  core_->GetObject()->generalState.SetFillAlpha(alpha);
  return true;
}

float CPageObjectPart::GetStrokeAlpha() { return core_->GetObject()->generalState.GetStrokeAlpha(); }

bool CPageObjectPart::SetStrokeAlpha(float alpha) {
  core_->GetObject()->generalState.SetStrokeAlpha(alpha);
  return true;
}

PdfMatrix CPageObjectPart::GetMatrix() { return CastToPublicMatrix(core_->GetObject()->GetMatrix()); }

bool CPageObjectPart::SetMatrix(const PdfMatrix& matrix) {
  core_->GetObject()->generalState.SetMatrix(CastToEngineMatrix(matrix));
  return true;
}
