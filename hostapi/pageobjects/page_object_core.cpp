/*
 * Carries out the operations shared by the public page objects on one engine object. Query hands
 * out pointers to that object and to parts of it under private ids, and the helpers of
 * page_objects.cpp use these ids to reach the engine side of another public object. Copying states
 * or marks therefore takes two steps: look up the other object's engine part, then assign it to
 * this one. Apart from Query and the destructor, the methods that work on object_ use it without a
 * null test.
 */
#include "hostapi/pageobjects/page_object_core.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/pdf_buffer.h"
#include "pdf/model/page_object_ref.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/page_objects.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// Rounds toward the given direction and saturates to i32; NaN gives 0.
int32_t ToInt(float value, bool up) {
  // Tested first because a NaN passes neither limit test below and converting it to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  // Works in double because float cannot hold 2147483647 exactly. The limits are tested before the
  // cast, as converting a value outside the range is undefined too.
  const double rounded = up ? std::ceil(static_cast<double>(value)) : std::floor(static_cast<double>(value));
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

template <class T>
bool Answer(void** out, T* value) {
  if (out) *out = value;
  return true;
}

}  // namespace

CPageObjectCore::~CPageObjectCore() {
  // The flag is read only now, so what counts is its last value, including a change made from
  // outside through SetPageObjectOwned.
  if (owned_) delete object_;
}

bool CPageObjectCore::Query(const PdfInterfaceId& id, void** out) {
  // These two ids are answered even when object_ is null, so true here does not promise a non-null
  // pointer; the ids further down need an object.
  if (id == kPageObjectEngineId) return Answer(out, object_);
  // Gives the address of the flag itself, not a copy, which lets SetPageObjectOwned change it.
  if (id == kPageObjectOwnedId) return Answer(out, &owned_);
  if (!object_) return false;
  // The cast to the base type is needed before the pointer becomes void*: the receiver casts back
  // to CPdfiumGraphicStates*, and a base part may lie at another address than the whole object.
  if (id == kPageObjectStatesId) return Answer(out, static_cast<CPdfiumGraphicStates*>(object_));
  if (id == kPageObjectClipId) return Answer(out, &object_->clipPath);
  if (id == kPageObjectMarksId) return Answer(out, &object_->contentMarks);
  return false;
}

IPdfBuffer* CPageObjectCore::SaveToBuffer() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::unique_ptr<std::vector<uint8_t>> bytes = CPageObjectRef(object_).Serialize();
  return NewBuffer(bytes.release(), true);
}

bool CPageObjectCore::IsSame(IPdfUnknown* other) const {
  CPdfiumPageObject* engine = GetEnginePageObject(other);
  // Compares engine objects, not wrappers, so two public objects over the same engine object are
  // the same. The null test keeps a foreign object from matching an empty core.
  return engine && engine == object_;
}

IPdfPageObjectMain* CPageObjectCore::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  std::unique_ptr<CPdfiumPageObject> copy = object_->Clone();
  if (!copy) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // The new wrapper owns the copy, whether or not this one owns its object. The pointer is
  // released because CreatePageObject takes over the duty to delete it, also when allocating the
  // wrapper fails.
  return CreatePageObject(document_, copy.release(), list_, true);
}

bool CPageObjectCore::CopyGraphicStates(IPdfUnknown* other) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumGraphicStates* states = GetEngineGraphicStates(other);
  if (!states) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  object_->CopyStates(*states);
  return true;
}

bool CPageObjectCore::SetArtifactMarks(IPdfUnknown* marks) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumContentMarks* engine = GetEngineContentMarks(marks);
  if (!engine) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Replaces the whole set of marks; the former ones are not merged in.
  object_->contentMarks = *engine;
  return true;
}

PdfRect CPageObjectCore::GetBBox() const { return CastToPublicRect(object_->GetBBox()); }

PdfIntRect CPageObjectCore::GetDeviceBox(const PdfMatrix* matrix) const {
  // Without a matrix the box stays in the object's own page coordinates.
  const CPdfiumRect box =
      matrix ? object_->GetTransformedBBox(CastToEngineMatrix(*matrix)) : object_->GetBBox();
  const PdfRect r = CastToPublicRect(box);
  PdfIntRect out;
  // Edges are sorted because a matrix may flip an axis, then rounded outward so the integer box
  // covers the whole object. In the result top is the smaller y: left 10.2, right 20.7, bottom
  // 5.5, top 30.1 gives left 10, right 21, top 5, bottom 31.
  out.left = ToInt(std::fmin(r.left, r.right), false);
  out.right = ToInt(std::fmax(r.left, r.right), true);
  out.top = ToInt(std::fmin(r.bottom, r.top), false);
  out.bottom = ToInt(std::fmax(r.bottom, r.top), true);
  return out;
}

bool CPageObjectCore::RecalcBBox() { return CPageObjectRef(object_).RecalcBBox(); }

bool CPageObjectCore::Transform(const PdfMatrix& matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPageObjectRef(object_).Transform(CastToEngineMatrix(matrix));
  return true;
}

PdfMatrix CPageObjectCore::GetMatrix() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CastToPublicMatrix(object_->GetMatrix());
}
