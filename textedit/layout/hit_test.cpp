/*
 * Finds the paragraph or block under a page point. Bounds are kept in the frame of each text
 * direction, so the point is transformed per direction before it is compared with them. A first
 * pass collects whatever boxes contain the point; a single candidate wins at once, and overlapping
 * ones are settled by the drawing order of the segments hit.
 */
#include "textedit/layout/hit_test.h"

#include <cstdint>
#include <utility>

#include "textedit/layout/direction_geometry.h"
#include "textedit/layout/edit_records.h"
#include "textedit/layout/line_layout.h"
#include "textedit/layout/segment_geometry.h"
#include "textedit/layout/text_edit_page.h"
#include "textedit/layout/text_run.h"

namespace textedit {

namespace {

struct BlockCandidate {
  CPdfiumMatrix frame;
  CBaseBlock* block = nullptr;
  std::vector<CParagraphHitCandidate> paragraphs;
};

CPdfiumRect BlockBounds(CBaseBlock* block) {
  // Invalid bounds are computed here and stored in the block, so a hit test can write to the
  // model.
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  return block->bounds;
}

// The paragraph of the candidate holding the segment hit with the highest
// drawing-order number, walking lines, runs and segments in order.
CEditParagraph* PickBySegments(const std::vector<CParagraphHitCandidate>& candidates, const CPdfiumPoint& point,
                               float tolerance) {
  // Starting at -1 lets order 0 win, and the strict comparison below keeps the first segment met
  // when two have the same order.
  int32_t bestOrder = -1;
  CEditParagraph* best = nullptr;
  for (const CParagraphHitCandidate& candidate : candidates) {
    const CPdfiumPoint p = candidate.frame.Transform(point);
    for (const auto& line : candidate.paragraph->lines) {
      // The line and run boxes are only filters: a segment is not looked at unless both contain
      // the point.
      if (!HitBoxContains(GetElementBounds(line.get()), p, tolerance)) continue;
      for (const auto& run : line->items) {
        if (!HitBoxContains(run->GetBounds(candidate.frame), p, tolerance)) continue;
        for (const CTextRunSegment& segment : run->Segments()) {
          if (!HitBoxContains(GetSegmentBox(segment, candidate.frame), p, tolerance)) continue;
          const int32_t order = static_cast<int32_t>(segment.entry.order);
          if (order > bestOrder) {
            bestOrder = order;
            best = candidate.paragraph;
          }
        }
      }
    }
  }
  return best;
}

}  // namespace

bool HitBoxContains(const CPdfiumRect& bounds, const CPdfiumPoint& framePoint, float tolerance) {
  CPdfiumRect box = bounds;
  // Normalize puts the edges in order, so a flipped rectangle can still be hit. The tolerance
  // widens each side and the edges count: left 10, right 20 and tolerance 2 accept x from 8 to 22.
  box.Normalize();
  return framePoint.x >= box.left - tolerance && framePoint.x <= box.right + tolerance &&
         framePoint.y >= box.bottom - tolerance && framePoint.y <= box.top + tolerance;
}

CEditParagraph* PickTopmostParagraph(const std::vector<CParagraphHitCandidate>& candidates,
                                     const CPdfiumPoint& point, float tolerance) {
  if (candidates.empty()) return nullptr;
  // A lone candidate is returned without a look at its segments, so a point in its empty space
  // still hits it. With several, a point that misses every segment gives null.
  if (candidates.size() == 1) return candidates.front().paragraph;
  return PickBySegments(candidates, point, tolerance);
}

CEditParagraph* CTextEditPage::HitTestParagraph(const CPdfiumPoint& point, float tolerance) {
  std::vector<CParagraphHitCandidate> candidates;
  for (const auto& direction : directions_) {
    const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
    // Only the box test uses the transformed point. The candidate carries its frame and the picker
    // gets the page point, which it transforms itself; passing `p` on would transform it twice.
    const CPdfiumPoint p = frame.Transform(point);
    for (const auto& block : direction->blocks) {
      for (const auto& paragraph : block->paragraphs) {
        if (HitBoxContains(paragraph->GetCachedBounds(), p, tolerance))
          candidates.push_back({frame, paragraph.get()});
      }
    }
  }
  return PickTopmostParagraph(candidates, point, tolerance);
}

CEditParagraph* CBaseBlock::HitTestParagraph(const CPdfiumPoint& point, float tolerance) {
  // A block without an owner is tested with a default matrix.
  const CPdfiumMatrix frame = owner ? MakeDirectionTransform(owner->vectors) : CPdfiumMatrix();
  const CPdfiumPoint p = frame.Transform(point);
  std::vector<CParagraphHitCandidate> candidates;
  for (const auto& paragraph : paragraphs) {
    if (HitBoxContains(paragraph->GetCachedBounds(), p, tolerance)) candidates.push_back({frame, paragraph.get()});
  }
  return PickTopmostParagraph(candidates, point, tolerance);
}

CBaseBlock* CTextEditPage::HitTestBlock(const CPdfiumPoint& point, float tolerance) {
  std::vector<BlockCandidate> blocks;
  for (const auto& direction : directions_) {
    const CPdfiumMatrix frame = MakeDirectionTransform(direction->vectors);
    const CPdfiumPoint p = frame.Transform(point);
    for (const auto& block : direction->blocks) {
      if (HitBoxContains(BlockBounds(block.get()), p, tolerance)) blocks.push_back({frame, block.get(), {}});
    }
  }
  if (blocks.empty()) return nullptr;
  // A lone block wins even where it has no paragraph under the point.
  if (blocks.size() == 1) return blocks.front().block;
  std::vector<CParagraphHitCandidate> candidates;
  for (BlockCandidate& candidate : blocks) {
    const CPdfiumPoint p = candidate.frame.Transform(point);
    for (const auto& paragraph : candidate.block->paragraphs) {
      // Where blocks overlap, their paragraphs decide: a point outside all of these extents gives
      // null, although it lies in several blocks.
      if (HitBoxContains(GetElementExtent(paragraph.get()), p, tolerance))
        candidates.push_back({candidate.frame, paragraph.get()});
    }
  }
  CEditParagraph* picked = PickTopmostParagraph(candidates, point, tolerance);
  return picked ? picked->block : nullptr;
}

}  // namespace textedit
