/*
 * Answers for a double frame by combining its two parts: ruling lists are joined, widths come from
 * the gap between the rectangles, and a missing part gives empty lists, width 0 and an invalid
 * frame.
 */
#include "layout/table/regions/double_frame_shape.h"

#include <algorithm>

namespace {

std::vector<CRulingLine> Joined(std::vector<CRulingLine> first, const std::vector<CRulingLine>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

CDoubleFrameShape::CDoubleFrameShape(std::shared_ptr<CRegionShape> innerShape,
                                     std::shared_ptr<CRegionShape> outerShape)
    : inner(std::move(innerShape)), outer(std::move(outerShape)) {
  if (outer) rect = outer->rect;
}

std::vector<CRulingLine> CDoubleFrameShape::GetHorizontalRulings() const {
  if (!inner || !outer) return {};
  return Joined(inner->GetHorizontalRulings(), outer->GetHorizontalRulings());
}

std::vector<CRulingLine> CDoubleFrameShape::GetVerticalRulings() const {
  if (!inner || !outer) return {};
  return Joined(inner->GetVerticalRulings(), outer->GetVerticalRulings());
}

float CDoubleFrameShape::GetLineWidth() const {
  if (!inner || !outer) return 0.0f;
  const CPdfiumRect& o = outer->rect;
  const CPdfiumRect& i = inner->rect;
  // Each difference counts the gaps on two sides, so the sum covers four: 100 x 60 around 96 x 56
  // gives (4 + 4) * 0.25 = 2.
  return ((o.Width() - i.Width()) + (o.Height() - i.Height())) * 0.25f;
}

bool CDoubleFrameShape::IsValid() const { return inner && outer && inner->IsValid() && outer->IsValid(); }

int32_t CDoubleFrameShape::GetLevel() {
  // Once settled, the level no longer follows later changes to the parts.
  if (level >= 0) return level;
  level = std::max(inner ? inner->GetLevel() : -1, outer ? outer->GetLevel() : -1);
  return std::max(level, 0);
}
