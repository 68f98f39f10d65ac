/*
 * Copies a path into a point list, checking the host's count before reserving memory for it; an
 * empty path succeeds with an empty list, a null one fails.
 */
#include "hostapi/redaction/path_point_list.h"

#include "api/public/pdf_path.h"
#include "hostapi/redaction/redaction_limits.h"

bool ReadPathPoints(IPdfPath* path, RedactionPointList* out) {
  out->clear();
  if (!path) return false;
  const int32_t count = path->GetPointCount();
  if (count < 0 || static_cast<size_t>(count) > redaction_limits::kMaxPathPoints) return false;
  out->reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const PdfPoint point = path->GetPoint(i);
    out->push_back({point.x, point.y, static_cast<uint32_t>(path->GetPointFlag(i))});
  }
  return true;
}
