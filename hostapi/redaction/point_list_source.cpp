/*
 * Serves a borrowed point list through the path interface; an index outside the list gives an
 * empty point or flag 0, so readers cannot run past its ends.
 */
#include "hostapi/redaction/point_list_source.h"

int32_t CPointListSource::GetPointCount() { return static_cast<int32_t>(points_->size()); }

PdfPoint CPointListSource::GetPoint(int64_t index) {
  if (index < 0 || static_cast<size_t>(index) >= points_->size()) return {};
  const RedactionPoint& point = (*points_)[static_cast<size_t>(index)];
  return {point.x, point.y};
}

int32_t CPointListSource::GetPointFlag(int64_t index) {
  if (index < 0 || static_cast<size_t>(index) >= points_->size()) return 0;
  return static_cast<int32_t>((*points_)[static_cast<size_t>(index)].flag);
}
