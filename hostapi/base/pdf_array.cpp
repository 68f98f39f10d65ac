/*
 * Shows a platform array to hosts through index-checked calls that translate between payload
 * values and PDF objects. Edits go straight into the wrapped array, so whoever else uses it sees
 * them. A null array counts as empty, and the bounds checks built on GetCount keep it from being
 * dereferenced.
 */
#include "hostapi/base/pdf_array.h"

#include <memory>
#include <new>

#include "api/last_error.h"
#include "hostapi/base/pdf_value_conversion.h"
#include "platform/pdf/object/pdfium_array.h"
#include "hostapi/base/private_ids.h"

CPdfArray::~CPdfArray() {
  if (owns_) delete array_;
}

bool CPdfArray::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfArrayObjectId)) return false;
  if (out) *out = array_;
  return true;
}

bool CPdfArray::IsEmpty() { return !array_ || array_->IsEmpty(); }

uint32_t CPdfArray::GetCount() { return array_ ? static_cast<uint32_t>(array_->GetCount()) : 0; }

uint32_t CPdfArray::GetAt(int32_t index, PdfValuePayload* payload) {
  if (index < 0 || static_cast<uint32_t>(index) >= GetCount()) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return kPdfValueNothing;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return ReadPdfValue(array_->GetObjectAt(static_cast<size_t>(index)), true, payload);
}

bool CPdfArray::SetAt(int32_t index, uint32_t type, PdfValuePayload payload) {
  if (index < 0 || static_cast<uint32_t>(index) >= GetCount()) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return false;
  }
  // Converted before the array is touched, so a value that makes no object leaves the old entry in
  // place.
  std::unique_ptr<CPdfiumObject> object = NewPdfObjectFromValue(type, payload);
  if (!object) return false;
  array_->SetAt(static_cast<size_t>(index), std::move(object));
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

// Unlike SetAt, an index equal to the count is accepted and appends: with 3 entries, 3 adds a
// fourth while 4 is refused.
bool CPdfArray::InsertAt(int32_t index, uint32_t type, PdfValuePayload payload) {
  std::unique_ptr<CPdfiumObject> object = NewPdfObjectFromValue(type, payload);
  if (!object) return false;
  // The platform inserts nothing outside 0 to the count: say so rather
  // than report a value that was not stored.
  if (!array_ || index < 0 || static_cast<uint32_t>(index) > GetCount() ||
      !array_->InsertAt(static_cast<size_t>(index), std::move(object))) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfArray::RemoveAt(int32_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The sign test must come before the cast, which would turn -1 into a huge index.
  return index >= 0 && array_ && array_->RemoveAt(static_cast<size_t>(index));
}

// An owned array is handed over on entry, so the caller must not delete it even when null comes
// back.
IPdfArray* NewArrayObject(CPdfiumArray* array, bool owns) {
  auto* object = new (std::nothrow) CPdfArray(array, owns);
  if (!object) {
    if (owns) delete array;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return object;
}
