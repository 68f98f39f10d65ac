#include "pdf/annot/api/property_slots.h"

#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/api/pdf_color.h"
#include "pdf/annot/api/pdf_point_list.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_engine_limits.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/api/std_wide_string.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace property_slots {
namespace {

bool Enter(const CAnnotHandle* handle) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (handle) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

bool InvalidArgument() {
  SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return false;
}

}  // namespace

uint32_t GetObjectNumber(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotObjNum(handle) : 0; }

PdfRect GetRect(CAnnotHandle* handle) {
  if (!Enter(handle)) return PdfRect{};
  const CPdfiumRect rect = GetAnnotRect(handle);
  PdfRect out{rect.left, rect.right, rect.bottom, rect.top};
  if (out.left > out.right) std::swap(out.left, out.right);
  if (out.bottom > out.top) std::swap(out.bottom, out.top);
  return out;
}

bool SetRect(CAnnotHandle* handle, const PdfRect* rect) {
  if (!Enter(handle)) return false;
  if (!rect) return InvalidArgument();
  CPdfiumRect engine;
  engine.left = rect->left;
  engine.right = rect->right;
  engine.bottom = rect->bottom;
  engine.top = rect->top;
  SetAnnotRect(handle, engine);
  return true;
}

int32_t GetRotation(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotRotate(handle) : 0; }

bool SetRotation(CAnnotHandle* handle, int32_t degrees) {
  if (!Enter(handle)) return false;
  SetAnnotRotate(handle, degrees);
  return true;
}

IPdfAnnotationAppearance* GetAppearance(CAnnotHandle* handle) {
  // The appearance objects are not part of this build.
  if (Enter(handle)) SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

float GetOpacity(CAnnotHandle* handle) { return Enter(handle) ? GetAnnotOpacity(handle) : 0.0f; }

bool SetOpacity(CAnnotHandle* handle, float opacity) {
  if (!Enter(handle)) return false;
  SetAnnotOpacity(handle, opacity);
  return true;
}

IPdfColor* GetColor(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  std::vector<float> components;
  if (!GetAnnotColor(handle, &components)) return nullptr;
  // An empty C (no colour) or a damaged one gives no colour object.
  if (components.size() != 1 && components.size() != 3 && components.size() != 4) return nullptr;
  return NewDeviceColor(components);
}

bool SetColor(CAnnotHandle* handle, IPdfColor* color) {
  if (!Enter(handle)) return false;
  if (!color) {
    RemoveAnnotColor(handle);
    return true;
  }
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  SetAnnotColor(handle, components);
  return true;
}

IPdfColor* GetInteriorColor(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  std::vector<float> components;
  if (!::GetInteriorColor(handle, &components)) return nullptr;
  if (components.size() != 1 && components.size() != 3 && components.size() != 4) return nullptr;
  return NewDeviceColor(components);
}

bool SetInteriorColor(CAnnotHandle* handle, IPdfColor* color) {
  if (!Enter(handle)) return false;
  if (!color) {
    RemoveInteriorColor(handle);
    return true;
  }
  std::vector<float> components;
  if (!ReadColorComponents(color, &components)) return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  ::SetInteriorColor(handle, components);
  return true;
}

IPdfByteString* GetIconName(CAnnotHandle* handle) {
  return Enter(handle) ? NewByteStringFromCString(GetAnnotName(handle).AsView()) : nullptr;
}

bool SetIconName(CAnnotHandle* handle, IPdfByteString* name) {
  if (!Enter(handle)) return false;
  if (!name) return InvalidArgument();
  SetAnnotName(handle, CPdfiumByteString(ReadByteArgument(name)));
  return true;
}

IPdfPointList* GetQuadPoints(CAnnotHandle* handle) {
  if (!Enter(handle)) return nullptr;
  const AnnotPointList points = ::GetQuadPoints(handle);
  std::vector<PdfPoint> out;
  out.reserve(points.size());
  for (const AnnotPoint& point : points) out.push_back(PdfPoint{point.x, point.y});
  IPdfPointList* list = MakePointListFromVector(std::move(out));
  if (!list) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return list;
}

bool SetQuadPoints(CAnnotHandle* handle, IPdfPointList* points) {
  if (!Enter(handle)) return false;
  std::vector<PdfPoint> read;
  if (!ReadPointVector(points, &read, annot_engine_limits::kMaxPoints) || read.size() % 4 != 0)
    return InvalidArgument();
  SetPdfLastError(PdfErrorCode::kSuccess);
  AnnotPointList engine;
  engine.reserve(read.size());
  for (const PdfPoint& point : read) engine.push_back(AnnotPoint{point.x, point.y});
  ::SetQuadPoints(handle, engine);
  return true;
}

PdfRectDifferences GetRectDifferences(CAnnotHandle* handle) {
  PdfRectDifferences out;
  if (!Enter(handle)) return out;
  // The engine reads RD as a rectangle {left, right, bottom, top} of the
  // array [left bottom right top].
  const CPdfiumRect rd = GetAnnotRD(handle);
  out.values[0] = rd.left;
  out.values[1] = rd.bottom;
  out.values[2] = rd.right;
  out.values[3] = rd.top;
  return out;
}

bool SetRectDifferences(CAnnotHandle* handle, const PdfRectDifferences* values) {
  if (!Enter(handle)) return false;
  if (!values) return InvalidArgument();
  CPdfiumRect rd;
  rd.left = values->values[0];
  rd.bottom = values->values[1];
  rd.right = values->values[2];
  rd.top = values->values[3];
  SetAnnotRD(handle, rd);
  return true;
}

PdfCalloutPoints GetCalloutLine(CAnnotHandle* handle) {
  PdfCalloutPoints out;
  if (!Enter(handle)) return out;
  const AnnotPointList points = ::GetCalloutLine(handle);
  if (points.size() < 3) return out;
  out.first = PdfPoint{points[2].x, points[2].y};
  out.second = PdfPoint{points[1].x, points[1].y};
  out.third = PdfPoint{points[0].x, points[0].y};
  return out;
}

bool SetCalloutLine(CAnnotHandle* handle, const PdfCalloutPoints* points) {
  if (!Enter(handle)) return false;
  if (!points) return InvalidArgument();
  ::SetCalloutLine(handle, {AnnotPoint{points->third.x, points->third.y},
                            AnnotPoint{points->second.x, points->second.y},
                            AnnotPoint{points->first.x, points->first.y}});
  return true;
}

int32_t GetCalloutLineEnding(CAnnotHandle* handle) { return Enter(handle) ? GetFreeTextLineEnding(handle) : 10; }

bool SetCalloutLineEnding(CAnnotHandle* handle, int32_t ending) {
  if (!Enter(handle)) return false;
  if (ending < 0 || ending > 9) return InvalidArgument();
  SetFreeTextLineEnding(handle, ending);
  return true;
}

int32_t GetSymbol(CAnnotHandle* handle) { return Enter(handle) ? GetCaretSymbol(handle) : 2; }

bool SetSymbol(CAnnotHandle* handle, int32_t symbol) {
  if (!Enter(handle)) return false;
  if (symbol != 0 && symbol != 1) return InvalidArgument();
  SetCaretSymbol(handle, symbol);
  return true;
}

}  // namespace property_slots
