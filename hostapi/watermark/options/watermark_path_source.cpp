/*
 * Stores a path together with an optional colour and compares two such sources by value. The path
 * object is shared with the host and with clones, so a change made to it in place shows in all of
 * them, whereas the colour is copied on the way in.
 */
#include "hostapi/watermark/options/watermark_path_source.h"

#include <cmath>
#include <new>

#include "api/last_error.h"
#include "hostapi/watermark/options/keep_last_error.h"
#include "hostapi/watermark/options/option_values.h"

namespace {

bool SamePaths(IPdfPath* a, IPdfPath* b) {
  // Equal counts are required first, so that one index is valid for both paths in the loop.
  const int32_t count = a->GetPointCount();
  if (count != b->GetPointCount()) return false;
  for (int32_t i = 0; i < count; ++i) {
    const PdfPoint p = a->GetPoint(i);
    const PdfPoint q = b->GetPoint(i);
    // Points are compared in order with a tolerance on each axis: x values of 10.0 and 10.005
    // match, 10.0 and 10.02 do not. The same outline begun at another point is therefore
    // different.
    if (std::fabs(p.x - q.x) >= 0.01f || std::fabs(p.y - q.y) >= 0.01f) return false;
  }
  return true;
}

}  // namespace

uint32_t CWatermarkPathSource::GetSourceType() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return kPdfPathSource;
}

IPdfWatermarkSource* CWatermarkPathSource::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CWatermarkPathSource;
  if (!clone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  clone->path_ = path_;
  clone->color_ = color_;
  return clone;
}

bool CWatermarkPathSource::IsEqual(IPdfWatermarkSource* other) {
  // Guards the last error against the getters called on the other source below.
  const CKeepLastError kept;
  if (!other || other->GetSourceType() != kPdfPathSource) return false;
  auto* theirs = static_cast<IPdfWatermarkPathSource*>(other);
  PdfRef<IPdfPath> theirPath(theirs->GetPath());
  // Two missing paths are equal, one missing path is a difference, and only two present paths are
  // compared by points.
  if (!path_ || !theirPath) {
    if (path_ || theirPath) return false;
  } else if (!SamePaths(path_.Get(), theirPath.Get())) {
    return false;
  }
  std::optional<CPdfiumColor> theirColor;
  PdfRef<IPdfColor> color(theirs->GetColor());
  // A missing colour leaves the optional empty, so SameStoredColor receives both sides in the same
  // form.
  if (color) theirColor = CopyEngineColor(color.Get());
  return SameStoredColor(color_, theirColor);
}

IPdfPath* CWatermarkPathSource::GetPath() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return PdfRef<IPdfPath>(path_).Detach();
}

bool CWatermarkPathSource::SetPath(IPdfPath* path) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!path) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  path_ = PdfRef<IPdfPath>::Share(path);
  return true;
}

IPdfColor* CWatermarkPathSource::GetColor() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return StoredColorObject(color_);
}

bool CWatermarkPathSource::SetColor(IPdfColor* color) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!color) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  // Copying the colour may run out of memory, which is reported as an error code and not as an
  // exception.
  try {
    color_ = CopyEngineColor(color);
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}
