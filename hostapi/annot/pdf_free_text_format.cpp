/*
 * Reads and writes the text entries of one annotation through a borrowed CAnnotHandle.
 * NewFreeTextFormat refuses a null handle, and the text, default appearance and quadding methods
 * go through Enter, which clears the last error and checks the handle again. Setters reject
 * unusable arguments before they touch the annotation.
 */
#include "hostapi/annot/pdf_free_text_format.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_default_appearance.h"
#include "hostapi/annot/property_slots.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "api/std_wide_string.h"

namespace {

bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

}  // namespace

IPdfFreeTextFormat* NewFreeTextFormat(CAnnotHandle* handle) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!handle) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  auto* format = new (std::nothrow) CPdfFreeTextFormat(handle);
  if (!format) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return format;
}

bool CPdfFreeTextFormat::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfAnnotHandleId)) return false;
  // Gives out the borrowed handle itself, so a caller can get from the public object back to the
  // annotation. A null out only tests the id.
  if (out) *out = handle_;
  return true;
}

bool CPdfFreeTextFormat::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Fail returns false, so the result is true with a handle and otherwise false with
  // kInvalidOperation recorded.
  return handle_ || Fail(PdfErrorCode::kInvalidOperation);
}

IPdfWideString* CPdfFreeTextFormat::GetRichText() {
  return Enter() ? NewWideStringFromCString(GetAnnotRichContents(handle_).AsView()) : nullptr;
}

bool CPdfFreeTextFormat::SetRichText(IPdfWideString* text) {
  if (!Enter()) return false;
  if (!text) return Fail(PdfErrorCode::kInvalidArgument);
  SetAnnotRichContents(handle_, CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

IPdfWideString* CPdfFreeTextFormat::GetDefaultStyle() {
  return Enter() ? NewWideStringFromCString(GetAnnotDefaultStyle(handle_).AsView()) : nullptr;
}

bool CPdfFreeTextFormat::SetDefaultStyle(IPdfWideString* text) {
  if (!Enter()) return false;
  if (!text) return Fail(PdfErrorCode::kInvalidArgument);
  SetAnnotDefaultStyle(handle_, CPdfiumWideString(ReadWideArgument(text)));
  return true;
}

// The colour methods skip Enter and pass the handle to property_slots as it is.
IPdfColor* CPdfFreeTextFormat::GetColor() { return property_slots::GetColor(handle_); }

bool CPdfFreeTextFormat::SetColor(IPdfColor* color) { return property_slots::SetColor(handle_, color); }

IPdfDefaultAppearance* CPdfFreeTextFormat::GetDefaultAppearance() {
  if (!Enter()) return nullptr;
  return WrapDefaultAppearance(GetFieldDefaultAppearance(handle_));
}

bool CPdfFreeTextFormat::SetDefaultAppearance(IPdfDefaultAppearance* appearance) {
  if (!Enter()) return false;
  const CDAString* record = UnwrapDefaultAppearance(appearance);
  // An appearance with no CDAString behind it stops here, and the annotation keeps the one it has.
  if (!record) return Fail(PdfErrorCode::kInvalidArgument);
  SetFieldDefaultAppearance(handle_, record);
  return true;
}

uint32_t CPdfFreeTextFormat::GetQuadding() {
  return Enter() ? static_cast<uint32_t>(GetAnnotQuadding(handle_)) : 0;
}

bool CPdfFreeTextFormat::SetQuadding(uint32_t quadding) {
  if (!Enter()) return false;
  // Keeps the cast to int32_t from turning negative: 0x7FFFFFFF passes and 0x80000000 fails. The
  // limit is the integer range, not a set of known alignments.
  if (quadding > 0x7FFFFFFF) return Fail(PdfErrorCode::kInvalidArgument);
  SetAnnotQuadding(handle_, static_cast<int32_t>(quadding));
  return true;
}
