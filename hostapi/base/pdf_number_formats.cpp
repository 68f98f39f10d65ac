#include "hostapi/base/pdf_number_formats.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/number_format.h"
#include "hostapi/base/pdf_measure.h"
#include "hostapi/base/pdf_number_format.h"
#include "api/std_wide_string.h"
#include "platform/pdf/object/pdfium_array.h"
#include "hostapi/base/private_ids.h"

CPdfNumberFormats::CPdfNumberFormats(CPdfMeasure* measure, std::string_view key) : measure_(measure), key_(key) {
  if (measure_) measure_->AddRef();
}

CPdfNumberFormats::~CPdfNumberFormats() {
  if (measure_) measure_->Release();
}

bool CPdfNumberFormats::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfNumberFormatsId)) return false;
  if (out) *out = this;
  return true;
}

CTypedDictHandle CPdfNumberFormats::Array() const {
  if (measure_) return measure_->ArrayFor(key_);
  return InitDictHandle(owned_.Get());
}

CTypedDictHandle CPdfNumberFormats::MoveInto(CPdfMeasure* measure, std::string_view key) {
  if (measure_ || !owned_.Get() || !measure) return CTypedDictHandle();
  CTypedDictHandle array;
  array.Swap(owned_);
  measure_ = measure;
  measure_->AddRef();
  key_ = key;
  return array;
}

uint32_t CPdfNumberFormats::GetCount() {
  const CPdfiumArray* array = Array().GetArray();
  return array ? static_cast<uint32_t>(array->GetCount()) : 0;
}

IPdfNumberFormat* CPdfNumberFormats::GetAt(uint64_t index) {
  if (index >= GetCount()) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return nullptr;
  }
  auto* format = new (std::nothrow) CPdfNumberFormat(this, static_cast<size_t>(index));
  if (!format) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return format;
}

IPdfNumberFormat* CPdfNumberFormats::Append(IPdfWideString* unit, float factor) {
  CTypedDictHandle array = Array();
  if (!unit || !array.GetArray()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  AppendNumberFormat(array, CPdfiumWideString(ReadWideArgument(unit)), factor);
  return GetAt(GetCount() - 1);
}

IPdfWideString* CPdfNumberFormats::Format(float value) {
  return NewWideStringFromCString(FormatMeasureValue(Array(), value).ToStdWString());
}
