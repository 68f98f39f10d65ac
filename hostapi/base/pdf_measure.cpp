#include "hostapi/base/pdf_measure.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/engine/measure_dict.h"
#include "hostapi/base/pdf_number_formats.h"
#include "api/std_wide_string.h"
#include "hostapi/base/private_ids.h"

bool CPdfMeasure::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfMeasureId)) return false;
  if (out) *out = &measure_;
  return true;
}

uint32_t CPdfMeasure::GetMeasureType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return 1;
}

PdfPoint CPdfMeasure::ToMeasuredPoint(const PdfPoint* point) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumPoint in = point ? CPdfiumPoint(point->x, point->y) : CPdfiumPoint();
  const CPdfiumPoint out = ConvertMeasurePoint(measure_, in);
  return PdfPoint{out.x, out.y};
}

float CPdfMeasure::ToMeasuredX(float x) {
  const PdfPoint point{x, 0};
  return ToMeasuredPoint(&point).x;
}

float CPdfMeasure::ToMeasuredY(float y) {
  const PdfPoint point{0, y};
  return ToMeasuredPoint(&point).y;
}

IPdfWideString* CPdfMeasure::GetScaleRatio() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(GetMeasureRatioText(measure_).ToStdWString());
}

bool CPdfMeasure::SetScaleRatio(IPdfWideString* ratio) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  SetMeasureRatioText(measure_, CPdfiumWideString(ReadWideArgument(ratio)));
  return true;
}

CTypedDictHandle CPdfMeasure::ArrayFor(std::string_view key) const {
  if (key == "X") return GetMeasureX(measure_);
  if (key == "Y") return GetMeasureY(measure_);
  if (key == "D") return GetMeasureD(measure_);
  if (key == "A") return GetMeasureA(measure_);
  if (key == "T") return GetMeasureT(measure_);
  if (key == "S") return GetMeasureS(measure_);
  return CTypedDictHandle();
}

IPdfNumberFormats* CPdfMeasure::GetFormats(std::string_view key) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!ArrayFor(key).GetArray()) return nullptr;
  auto* list = new (std::nothrow) CPdfNumberFormats(this, key);
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

bool CPdfMeasure::SetFormats(std::string_view key, IPdfNumberFormats* formats) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  void* out = nullptr;
  if (!formats || !formats->QueryInterface(kPdfNumberFormatsId, &out) || !out) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  auto* list = static_cast<CPdfNumberFormats*>(out);
  CTypedDictHandle array = list->MoveInto(this, key);
  // A list that does not own its array gives a copy.
  if (!array.Get()) array = list->Array();
  if (!array.GetArray()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (key == "X") SetMeasureX(measure_, std::move(array));
  else if (key == "Y") SetMeasureY(measure_, std::move(array));
  else if (key == "D") SetMeasureD(measure_, std::move(array));
  else if (key == "A") SetMeasureA(measure_, std::move(array));
  else if (key == "T") SetMeasureT(measure_, std::move(array));
  else SetMeasureS(measure_, std::move(array));
  return true;
}

PdfPoint CPdfMeasure::GetOrigin() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumPoint origin = GetMeasureOrigin(measure_);
  return PdfPoint{origin.x, origin.y};
}

bool CPdfMeasure::SetOrigin(const PdfPoint* origin) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  SetMeasureOrigin(measure_, origin ? CPdfiumPoint(origin->x, origin->y) : CPdfiumPoint());
  return true;
}

float CPdfMeasure::GetYToXFactor() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return GetMeasureCYX(measure_);
}

bool CPdfMeasure::SetYToXFactor(float factor) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  SetMeasureCYX(measure_, factor);
  return true;
}

IPdfMeasure* NewMeasure(CTypedDictHandle measure) {
  if (!measure.GetDict()) return nullptr;
  if (!IsRectilinearMeasure(measure)) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  auto* object = new (std::nothrow) CPdfMeasure(std::move(measure));
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

CTypedDictHandle* GetMeasureImpl(IPdfUnknown* object) {
  void* out = nullptr;
  if (!object || !object->QueryInterface(kPdfMeasureId, &out)) return nullptr;
  return static_cast<CTypedDictHandle*>(out);
}
