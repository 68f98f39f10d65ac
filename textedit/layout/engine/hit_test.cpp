/*
 * Narrows a page point down to one paragraph, testing boxes only when several candidates compete.
 * PickTopmostParagraph settles none or one itself and hands the rest to PickBySegments, which
 * skips a line's runs or a run's segments once the outer box misses the point.
 */
#include "textedit/layout/engine/hit_test.h"

#include <cstdint>
#include <utility>

#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/text_run.h"

namespace textedit {

namespace {

// The paragraph of the candidate holding the segment hit with the highest
// drawing-order number, walking lines, runs and segments in order.
CEditParagraph* PickBySegments(const std::vector<CParagraphHitCandidate>& candidates, const CPdfiumPoint& point,
                               float tolerance) {
  int32_t bestOrder = -1;
  CEditParagraph* best = nullptr;
  for (const CParagraphHitCandidate& candidate : candidates) {
    // Candidates can carry different frames, so the point is converted for each one before it
    // meets boxes in that frame.
    const CPdfiumPoint p = candidate.frame.Transform(point);
    for (const auto& line : candidate.paragraph->lines) {
      if (!HitBoxContains(GetElementBounds(line.get()), p, tolerance)) continue;
      for (const auto& run : line->items) {
        if (!HitBoxContains(run->GetBounds(candidate.frame), p, tolerance)) continue;
        for (const CTextRunSegment& segment : run->Segments()) {
          if (!HitBoxContains(GetSegmentBox(segment, candidate.frame), p, tolerance)) continue;
          const int32_t order = static_cast<int32_t>(segment.entry.order);
          // Orders 4, 7, 7 keep the first 7; the start value of -1 lets order 0 win.
          if (order > bestOrder) {
            bestOrder = order;
            best = candidate.paragraph;
          }
        }
      }
    }
  }
  // Still null when the point lies in no segment, even though candidates were given.
  return best;
}

}  // namespace

bool HitBoxContains(const CPdfiumRect& bounds, const CPdfiumPoint& framePoint, float tolerance) {
  CPdfiumRect box = bounds;
  // Unnormalised, a box with left 10 and right 4 would hold no x at tolerance 1; normalised, it
  // takes 3 to 11.
  box.Normalize();
  return framePoint.x >= box.left - tolerance && framePoint.x <= box.right + tolerance &&
         framePoint.y >= box.bottom - tolerance && framePoint.y <= box.top + tolerance;
}

CEditParagraph* PickTopmostParagraph(const std::vector<CParagraphHitCandidate>& candidates,
                                     const CPdfiumPoint& point, float tolerance) {
  if (candidates.empty()) return nullptr;
  if (candidates.size() == 1) return candidates.front().paragraph;
  return PickBySegments(candidates, point, tolerance);
}


}  // namespace textedit
