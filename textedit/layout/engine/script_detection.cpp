/*
 * Classes each segment of a line by its height against the line's extent, then measures how far
 * the raised and lowered ones stand off the base line. DetectScriptSegments goes through the items
 * in order and remembers the latest normal segment as the reference for those that follow.
 * ClassifySegmentScript decides the class in the line frame, while rise and shift are measured in
 * text space and divided by a font size. The line's bounds must be up to date beforehand, since
 * they are read and not computed here.
 */
#include "textedit/layout/engine/script_detection.h"

#include <cmath>
#include <vector>

#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/scale_record.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

bool IsFiniteRect(const CPdfiumRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.bottom) && std::isfinite(r.top);
}

// The inverse of `m`; the identity for a singular matrix.
CPdfiumMatrix InverseOf(const CPdfiumMatrix& m) {
  const float det = m.a * m.d - m.b * m.c;
  // The negated comparison also catches a determinant that is not a number.
  if (!(std::fabs(det) > 0.0f) || !std::isfinite(det)) return CPdfiumMatrix();
  return m.GetInverse();
}

}  // namespace

uint32_t ClassifySegmentScript(const CPdfiumMatrix& frame, const CPdfiumRect& extent, const CPdfiumRect& box,
                               const CPdfiumPoint& start, float descent, const CTextRunSegment* reference) {
  CPdfiumRect common = box;
  common.Intersect(extent);
  const bool overlap = common.right - common.left > 0.0f && common.top - common.bottom > 0.0f;
  // With an extent from 0 to 10 and a descent of 0.2, base is 2 and mid is 5. A box from 6 to 10
  // starting at 6 is raised; one from 0 to 4 starting at -1 is lowered.
  const float base = extent.bottom + (extent.top - extent.bottom) * descent;
  const float mid = (extent.bottom + extent.top) * 0.5f;
  // A fifth of the box height is the leeway around the middle: a box from 4.5 to 8.5 has h = 0.8
  // and still passes the raised test against a middle of 5.
  const float h = 0.2f * (box.top - box.bottom);
  const float r = reference ? frame.Transform(GetSegmentStartPoint(*reference)).y : base;
  // Tested first, so lowered wins should both tests hold.
  if (((overlap && mid > box.top) || std::fabs(mid - box.top) < h) && (base > start.y || r > start.y)) {
    return kLoweredScript;
  }
  if (((overlap && box.bottom > mid) || std::fabs(mid - box.bottom) < h) && (start.y > base || start.y > r)) {
    return kRaisedScript;
  }
  return kNormalScript;
}

void DetectScriptSegments(CEditLine* line, const CPdfiumMatrix& frame, int32_t firstItem, int32_t lastItem) {
  if (!line || !line->entries.empty() || line->items.empty()) return;
  const int32_t count = static_cast<int32_t>(line->items.size());
  if (firstItem < 0) firstItem = 0;
  if (lastItem < 0 || lastItem >= count) lastItem = count - 1;
  if (firstItem > lastItem) return;
  const CPdfiumRect extent = line->bounds;
  if (!IsFiniteRect(extent)) return;

  const CBaseLineDirection* direction = line->paragraph ? line->paragraph->GetLineDirection() : nullptr;
  const CDirection reading = direction ? direction->vectors.advance : CDirection(1.0f, 0.0f);
  const bool rotated = direction && !AreDirectionsParallel(direction->vectors.xAxis, direction->vectors.advance);
  const CTextEditPage* model = GetLineModel(line);
  const float dh = model ? model->GetHorizontalDescent() : CTextEditPage::kDefaultSettings[5];
  const float dv = model ? model->GetVerticalDescent() : CTextEditPage::kDefaultSettings[6];
  const float descent = rotated ? dv : dh;
  CScaleRecord scale;
  InitCachedScaleRecord(&scale, false, dv, dh);

  // Points into the line's own segment lists, which this loop writes to but does not grow or
  // shrink. It carries over from item to item.
  const CTextRunSegment* reference = nullptr;
  for (int32_t i = firstItem; i <= lastItem; ++i) {
    CSegmentList& segments = line->items[static_cast<size_t>(i)]->Segments();
    for (size_t k = 0; k < segments.size(); ++k) {
      CTextRunSegment& s = segments[k];
      const CPdfiumRect box = GetSegmentBounds(s, frame, &scale);
      const CPdfiumPoint start = frame.Transform(GetSegmentStartPoint(s));
      const uint32_t kind = ClassifySegmentScript(frame, extent, box, start, descent, reference);
      if (kind == kNormalScript) {
        reference = &s;
        continue;
      }
      const CTextRunSegment* anchor = reference;
      // Happens when the range opens with raised or lowered text. The search may run past
      // lastItem.
      if (!anchor) {
        // A provisional reference: the first segment from the range's first
        // item to the line's end that is normal by its first character.
        for (int32_t j = firstItem; j < count && !anchor; ++j) {
          for (const CTextRunSegment& c : line->items[static_cast<size_t>(j)]->Segments()) {
            const CPdfiumRect charBox = GetSegmentCharBox(c, 0, frame);
            const CPdfiumPoint cStart = frame.Transform(GetSegmentStartPoint(c));
            if (ClassifySegmentScript(frame, extent, charBox, cStart, descent, nullptr) == kNormalScript) {
              anchor = &c;
              break;
            }
          }
        }
        // With nothing to measure from, the segment keeps the rise and shift it has.
        if (!anchor) continue;
      }
      const float size = GetSegmentFontSize(s);
      if (!(std::fabs(size) > kAxisTolerance)) continue;
      const CPdfiumMatrix textMatrix = GetTextObjectMatrix(s);
      const CPdfiumMatrix toText = InverseOf(textMatrix);
      const CPdfiumPoint anchorStart = GetSegmentStartPoint(*anchor);
      const CPdfiumPoint a = toText.Transform(anchorStart);
      const CPdfiumPoint a2 = toText.Transform(CPdfiumPoint(anchorStart.x + reading.x, anchorStart.y + reading.y));
      const CPdfiumPoint q = toText.Transform(GetSegmentStartPoint(s));
      // The base line runs through the anchor's start along the reading direction; the foot is the
      // point on it straight below or above this segment's start.
      const CLineEquation baseLine = LineThroughPoints(a, a2);
      const CPdfiumPoint foot = IntersectLines(baseLine, PerpendicularLineThrough(baseLine, q));
      if (!std::isfinite(foot.x) || !std::isfinite(foot.y)) continue;
      // A start 4 units from its foot at size 8 gives a rise of 0.5.
      float rise = std::hypot(q.x - foot.x, q.y - foot.y) / size;
      const bool vertical = IsSegmentVertical(s);
      // Left of the line counts as lowered in vertical writing, below it in horizontal writing.
      if (vertical ? q.x < foot.x : q.y < foot.y) rise = -rise;
      s.rise = rise;
      // A provisional anchor yields a rise only; the shift needs normal text that comes before.
      if (anchor != reference) continue;
      const CPdfiumMatrix toReference = InverseOf(GetTextObjectMatrix(*reference));
      const CPdfiumPoint f = toReference.Transform(textMatrix.Transform(foot));
      const CPdfiumPoint e = toReference.Transform(GetSegmentEndPoint(*reference));
      // The distance from the reference's end to the foot along the writing axis: 33 - 30 at size
      // 12 gives a shift of 0.25.
      float gap = vertical ? f.y - e.y : f.x - e.x;
      const float referenceSize = GetSegmentFontSize(*reference);
      if (std::fabs(referenceSize) > kAxisTolerance) gap /= referenceSize;
      s.shift = gap;
    }
  }
}

}  // namespace textedit
