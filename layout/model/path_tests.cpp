/*
 * Sorts dash arrays into line styles and recognises paths that are a single line or a rectangle.
 * An element without a path object or path data fails both shape tests.
 */
#include "layout/model/path_tests.h"

#include <cmath>

#include "layout/model/path_element.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

constexpr float kDotLimit = 3.0f;

// True when every second entry from the first (a0, a2, ...) up to
// `count` is at most the dot limit.
bool DashesAreDots(const float* dashes, size_t count) {
  for (size_t i = 0; i < count; i += 2) {
    if (!(dashes[i] <= kDotLimit)) return false;
  }
  return true;
}

const CPdfiumPathData* PathDataOf(const CPathElement& element) {
  const CPdfiumPathObject* path = element.GetPathObject();
  return path ? path->path.GetObject() : nullptr;
}

}  // namespace

LineDashStyle ClassifyDashPattern(const float* dashes, size_t count) {
  if (!dashes) return LineDashStyle::kSolid;
  switch (count) {
    case 1:
      // A lone entry is sorted by length: 1.5 is a dot, 5 a dash-dot, 8 a dash-dot-dot.
      if (std::fabs(dashes[0]) < 0.0000005f) return LineDashStyle::kSolid;
      if (dashes[0] < 2.0f) return LineDashStyle::kDot;
      if (dashes[0] < 8.0f) return LineDashStyle::kDashDot;
      return LineDashStyle::kDashDotDot;
    case 2:
      // Here the gap counts too: {3, 3} is a dot, {3, 4} a dash.
      return dashes[0] <= kDotLimit && dashes[1] <= kDotLimit ? LineDashStyle::kDot : LineDashStyle::kDash;
    case 3:
    case 4:
      // Looks at entries 0 and 2 only, so a fourth entry changes nothing: {2, 9, 3, 9} is a dot,
      // {6, 2, 1, 2} a dash-dot.
      return DashesAreDots(dashes, 3) ? LineDashStyle::kDot : LineDashStyle::kDashDot;
    case 5:
    case 6:
      return DashesAreDots(dashes, 5) ? LineDashStyle::kDot : LineDashStyle::kDashDotDot;
    default:
      return LineDashStyle::kSolid;
  }
}

bool IsLineSegmentPath(const CPathElement& element) {
  const CPdfiumPathData* data = PathDataOf(element);
  // The count test must come first, since the next line reads point 1.
  if (!data || data->GetPointCount() != 2) return false;
  return (data->GetPoints()[1].flags & static_cast<uint8_t>(PdfiumPathPointType::kLineTo)) != 0;
}

bool IsRectanglePath(const CPathElement& element) {
  const CPdfiumPathData* data = PathDataOf(element);
  return data && data->IsRect();
}
