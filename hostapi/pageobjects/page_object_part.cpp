/*
 * Reads and writes the drawing state of a page object through its IPdfPageObject interface. Each
 * call goes through the shared core to the engine object, so a change is seen at once by the other
 * interfaces of the same page object. Setters that take an object first look up the engine value
 * behind it and change nothing if there is none. They set the last error only on failure, so a
 * caller must go by the returned bool and not by an error code left from an earlier call.
 */
#include "hostapi/pageobjects/page_object_part.h"

#include "api/last_error.h"
#include "api/public/pdf_clip_path.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/pageobjects/page_object_core.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_graph_state.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_page_object.h"

IPdfGraphState* CPageObjectPart::GetGraphState() {
  return CreateGraphStateObject(core_->GetObject()->graphState);
}

bool CPageObjectPart::SetGraphState(IPdfGraphState* state) {
  CPdfiumGraphState engine = GetEngineGraphState(state);
  // A state without a reference stands for an argument that yielded no engine state, and it is
  // refused before the object's present state is touched.
  if (!engine.HasRef()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  core_->GetObject()->graphState = engine;
  return true;
}

IPdfColor* CPageObjectPart::GetFillColor() {
  // Reads the fill colour from the object's colour state; GetStrokeColor does the same for the
  // stroke colour.
  return CreatePageObjectColor(core_->GetObject()->colorState.GetFillColor(), false);
}

IPdfColor* CPageObjectPart::GetStrokeColor() {
  return CreatePageObjectColor(core_->GetObject()->colorState.GetStrokeColor(), false);
}

bool CPageObjectPart::SetFillColor(IPdfColor* color) {
  EngineColor engine = GetEngineColor(color);
  // No engine colour behind the argument means failure; the present fill colour stays.
  if (!engine.color) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // A copy first: the colour may be a view into this object's own state.
  const CPdfiumColor copy = *engine.color;
  core_->GetObject()->colorState.SetFillColor(copy);
  return true;
}

bool CPageObjectPart::SetStrokeColor(IPdfColor* color) {
  EngineColor engine = GetEngineColor(color);
  if (!engine.color) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Copied for the same reason as in SetFillColor: when a host passes back this object's own
  // stroke colour, the source could otherwise be the very value being overwritten.
  const CPdfiumColor copy = *engine.color;
  core_->GetObject()->colorState.SetStrokeColor(copy);
  return true;
}

IPdfClipPath* CPageObjectPart::GetClipPath() {
  // The caller gets a reference of its own and must release it. The part itself keeps only a plain
  // pointer to the clip interface.
  clip_->AddRef();
  return clip_;
}

bool CPageObjectPart::SetClipPath(IPdfClipPath* clip) {
  // Accepts whichever interface answers the private clip id, so another page object can be passed
  // to take over its clip. Null is refused and so cannot be used to clear the clip.
  CPdfiumClipPath* engine = GetEngineClipPath(clip);
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  core_->GetObject()->clipPath = *engine;
  return true;
}

float CPageObjectPart::GetFillAlpha() { return core_->GetObject()->generalState.GetFillAlpha(); }

bool CPageObjectPart::SetFillAlpha(float alpha) {
  // The value is passed on as given; no range is applied at this level, and the result is true for
  // every input.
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
