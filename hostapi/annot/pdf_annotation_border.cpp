/*
 * Exposes an annotation's border as colour, style and effect. Style and effect go through Enter,
 * which clears the last error and checks the handle and document, and then convert between public
 * objects and engine records. Colour takes one of two paths by subtype: a FreeText's is read from
 * and written to its default appearance, while others use the shared property functions. The
 * object holds no border data, so each call works on the annotation's current state.
 */
#include "hostapi/annot/pdf_annotation_border.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_border_style.h"
#include "hostapi/annot/pdf_color.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/da_string.h"
#include "hostapi/annot/property_slots.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"

namespace {

// Returns false so that it can end a method directly or follow a failed result after `||`.
bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

}  // namespace

// The border borrows both pointers, so it must not be used after the document or the handle is
// gone.
IPdfAnnotationBorder* NewAnnotationBorder(CEngineDocument* document, CAnnotHandle* handle) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!handle || !document) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  auto* border = new (std::nothrow) CPdfAnnotationBorder(document, handle);
  if (!border) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return border;
}

bool CPdfAnnotationBorder::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfAnnotHandleId)) return false;
  if (out) *out = handle_;
  return true;
}

bool CPdfAnnotationBorder::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (handle_ && document_ && document_->GetPdfDocument()) return true;
  return Fail(PdfErrorCode::kInvalidOperation);
}

// A FreeText's border colour is the fill colour of its DA.
IPdfColor* CPdfAnnotationBorder::GetColor() {
  if (GetAnnotSubtypeCodeOfHandle(handle_) != kAnnotFreeText) return property_slots::GetColor(handle_);
  SetPdfLastError(PdfErrorCode::kSuccess);
  CDAString* record = GetFieldDefaultAppearance(handle_);
  // A default appearance without a fill colour reads as value 0 and not as an error.
  const uint32_t value = HasDAFillColor(record) ? GetDAFillColor(record) : 0;
  // The value has been taken out by now, so the record can be freed before the colour object is
  // made.
  FreeDAString(record);
  IPdfColor* color = ColorFromRgbValue(value);
  if (!color) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return color;
}

bool CPdfAnnotationBorder::SetColor(IPdfColor* color) {
  if (GetAnnotSubtypeCodeOfHandle(handle_) != kAnnotFreeText) return property_slots::SetColor(handle_, color);
  SetPdfLastError(PdfErrorCode::kSuccess);
  // For a FreeText, a null colour changes nothing and counts as success.
  if (!color) return true;
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return Fail(PdfErrorCode::kInvalidArgument);
  // Cleared again so that an error left by reading the colour does not show after a successful
  // set.
  SetPdfLastError(PdfErrorCode::kSuccess);
  CDAString* record = GetFieldDefaultAppearance(handle_);
  const bool set = SetDAFillColorComponents(record, components.data(), static_cast<int>(components.size()));
  // The change is made on a separate record and reaches the annotation only when written back. If
  // the components are refused, the annotation keeps its old string.
  if (set) SetFieldDefaultAppearance(handle_, record);
  FreeDAString(record);
  return set || Fail(PdfErrorCode::kInvalidArgument);
}

bool CPdfAnnotationBorder::SetBorderStyle(IPdfBorderStyle* style) {
  if (!Enter()) return false;
  const CAnnotBorderStyle record = UnwrapBorderStyle(style);
  // A style object that yields no dictionary is refused before the annotation is touched.
  if (!record.GetDict()) return Fail(PdfErrorCode::kInvalidArgument);
  SetAnnotBorderStyle(handle_, record, document_->GetPdfDocument());
  return true;
}

IPdfBorderStyle* CPdfAnnotationBorder::GetBorderStyle() {
  if (!Enter()) return nullptr;
  CPdfiumObjectList* objects = document_->GetPdfDocument();
  // The document serves as the object list, both to look the style up and to wrap it.
  return WrapBorderStyle(GetAnnotBorderStyle(handle_, objects), objects);
}

bool CPdfAnnotationBorder::SetBorderEffect(IPdfBorderEffect* effect) {
  if (!Enter()) return false;
  const CAnnotBorderEffect record = UnwrapBorderEffect(effect);
  if (!record.GetDict()) return Fail(PdfErrorCode::kInvalidArgument);
  SetAnnotBorderEffect(handle_, record, document_->GetPdfDocument());
  return true;
}

IPdfBorderEffect* CPdfAnnotationBorder::GetBorderEffect() {
  if (!Enter()) return nullptr;
  CPdfiumObjectList* objects = document_->GetPdfDocument();
  return WrapBorderEffect(GetAnnotBorderEffect(handle_, objects), objects);
}
