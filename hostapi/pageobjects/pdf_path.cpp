/*
 * Exposes an engine path as a public path and converts public paths back to engine ones. Reads go
 * through a bounds check and treat a path without data as having no points. Wrapping a path shares
 * its data, so an edit goes through GetWritable, and Clone fills a fresh path to be independent at
 * once.
 */
#include "hostapi/pageobjects/pdf_path.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_graph_state.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/value_object_limits.h"

IPdfPath* CreatePageObjectItemRef(const CPdfiumPath& path) {
  auto* made = new (std::nothrow) CPdfPath(path);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfiumPath GetEnginePath(IPdfPath* path) {
  CPdfiumPath engine;
  if (!path) return engine;
  void* out = nullptr;
  // The id yields the address of the wrapper's own path field; returning by value gives the caller
  // a handle of its own on the same data.
  if (path->QueryInterface(kPathObjectId, &out) && out) return *static_cast<CPdfiumPath*>(out);
  const int32_t count = path->GetPointCount();
  // Tested before GetWritable, so a refused count returns a path without data, which
  // CPdfPathObject::SetPath reports as an invalid argument.
  if (count > value_object_limits::kMaxHostPathPoints) return engine;
  CPdfiumPathData* data = engine.GetWritable();
  for (int32_t i = 0; i < count; ++i) {
    const PdfPoint point = path->GetPoint(i);
    const int32_t flag = path->GetPointFlag(i);
    const int32_t type = flag & CPdfiumPathPoint::kTypeMask;
    // One bad flag discards the points already appended, so no partial path gets out. A flag of 8
    // or -1 fails the range, and a flag within 0 to 7 still fails if its type bits are zero.
    if (flag < 0 || flag > 7 || type == 0) return CPdfiumPath();
    CPdfiumPathPoint stored;
    stored.x = point.x;
    stored.y = point.y;
    stored.flags = static_cast<uint8_t>(flag);
    data->AppendPoint(stored);
  }
  return engine;
}

bool CPdfPath::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPathObjectId)) return false;
  if (out) *out = &path_;
  return true;
}

// With three points, index 2 passes and 3 fails. Negative values are refused before the unsigned
// comparison, where they would turn into huge numbers. Success is not recorded here; callers do
// that first.
bool CPdfPath::CheckIndex(int64_t index) {
  const size_t count = path_.HasRef() ? path_->GetPointCount() : 0;
  if (index < 0 || static_cast<uint64_t>(index) >= count) {
    SetPdfLastError(PdfErrorCode::kIndexOutOfRange);
    return false;
  }
  return true;
}

int32_t CPdfPath::GetPointCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return path_.HasRef() ? static_cast<int32_t>(path_->GetPointCount()) : 0;
}

PdfPoint CPdfPath::GetPoint(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!CheckIndex(index)) return PdfPoint{};
  const CPdfiumPathPoint& point = path_->GetPoints()[static_cast<size_t>(index)];
  return PdfPoint{point.x, point.y};
}

int32_t CPdfPath::GetPointFlag(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!CheckIndex(index)) return 0;
  return path_->GetPoints()[static_cast<size_t>(index)].flags;
}

IPdfPath* CPdfPath::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumPath copy;
  // Copies the point data itself rather than the handle. A path without data clones to another one
  // without data.
  if (path_.HasRef()) *copy.GetWritable() = *path_.GetObject();
  return CreatePageObjectItemRef(copy);
}

PdfRect CPdfPath::GetBoundingBox(IPdfGraphState* state) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!state) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return PdfRect{};
  }
  if (!path_.HasRef()) return PdfRect{};
  return CastToPublicRect(path_->GetBoundingBoxForStrokePath(state->GetLineWidth(), state->GetMiterLimit()));
}

bool CPdfPath::Transform(const PdfMatrix& matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  path_.GetWritable()->Transform(CastToEngineMatrix(matrix));
  return true;
}
