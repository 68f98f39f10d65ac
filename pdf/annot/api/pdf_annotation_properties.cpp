#include "pdf/annot/api/pdf_annotation_properties.h"

#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "pdf/annot/api/annot_api_ids.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "platform/pdf/base/pdfium_rect.h"

int32_t PropertiesKindOfHandle(const CAnnotHandle* handle) {
  switch (GetAnnotSubtypeCodeOfHandle(handle)) {
    case kAnnotText: return kPdfPropertiesText;
    case kAnnotLink: return kPdfPropertiesLink;
    case kAnnotFreeText: return kPdfPropertiesFreeText;
    case kAnnotLine: return kPdfPropertiesLine;
    case kAnnotSquare:
    case kAnnotCircle: return kPdfPropertiesSquareCircle;
    case kAnnotPolygon: return kPdfPropertiesPolygon;
    case kAnnotPolyLine: return kPdfPropertiesPolyLine;
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut: return kPdfPropertiesTextMarkup;
    case kAnnotStamp: return kPdfPropertiesStamp;
    case kAnnotCaret: return kPdfPropertiesCaret;
    case kAnnotInk: return kPdfPropertiesInk;
    case kAnnotFileAttachment: return kPdfPropertiesFileAttachment;
    case kAnnotWatermark: return kPdfPropertiesWatermark;
    case kAnnotPopup: return kPdfPropertiesPopup;
    case kAnnotRedact: return kPdfPropertiesRedact;
    case kAnnotWidget: return -1;
    default: return kPdfPropertiesOther;
  }
}

IPdfAnnotationProperties* NewAnnotProperties(CEngineDocument* document, CAnnotHandle* handle) {
  if (!document || !handle) return nullptr;
  const int32_t kind = PropertiesKindOfHandle(handle);
  if (kind < 0) {
    SetPdfLastError(PdfErrorCode::kNotImplemented);
    return nullptr;
  }
  auto* object = new (std::nothrow) CPdfAnnotationProperties(document, handle, kind);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

bool CPdfAnnotationProperties::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfAnnotHandleId)) return false;
  if (out) *out = handle_;
  return true;
}

int64_t CPdfAnnotationProperties::Release() {
  const int64_t count = refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) delete this;
  return count;
}

bool CPdfAnnotationProperties::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (handle_) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

uint32_t CPdfAnnotationProperties::GetObjectNumber() { return Enter() ? GetAnnotObjNum(handle_) : 0; }

PdfRect CPdfAnnotationProperties::GetRect() {
  if (!Enter()) return PdfRect{};
  const CPdfiumRect rect = GetAnnotRect(handle_);
  PdfRect out{rect.left, rect.right, rect.bottom, rect.top};
  if (out.left > out.right) std::swap(out.left, out.right);
  if (out.bottom > out.top) std::swap(out.bottom, out.top);
  return out;
}

bool CPdfAnnotationProperties::SetRect(const PdfRect* rect) {
  if (!Enter()) return false;
  if (!rect) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CPdfiumRect engine;
  engine.left = rect->left;
  engine.right = rect->right;
  engine.bottom = rect->bottom;
  engine.top = rect->top;
  SetAnnotRect(handle_, engine);
  return true;
}

int32_t CPdfAnnotationProperties::GetRotation() { return Enter() ? GetAnnotRotate(handle_) : 0; }

bool CPdfAnnotationProperties::SetRotation(int32_t degrees) {
  if (!Enter()) return false;
  SetAnnotRotate(handle_, degrees);
  return true;
}

IPdfAnnotationAppearance* CPdfAnnotationProperties::GetAppearance() {
  // The appearance objects are not part of this build.
  if (Enter()) SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

float CPdfAnnotationProperties::GetOpacity() { return Enter() ? GetAnnotOpacity(handle_) : 0.0f; }

bool CPdfAnnotationProperties::SetOpacity(float opacity) {
  if (!Enter()) return false;
  SetAnnotOpacity(handle_, opacity);
  return true;
}
