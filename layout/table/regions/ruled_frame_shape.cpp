/*
 * Lays a rectangle through the centre lines of four rulings and judges its thickness and validity
 * by their half widths.
 */
#include "layout/table/regions/ruled_frame_shape.h"

CRuledFrameShape::CRuledFrameShape(const CRulingLine& upperLine, const CRulingLine& lowerLine,
                                   const CRulingLine& leftLine, const CRulingLine& rightLine)
    : upper(upperLine), lower(lowerLine), left(leftLine), right(rightLine) {
  rect = CPdfiumRect::FromLRBT(left.position, right.position, lower.position, upper.position);
}

float CRuledFrameShape::GetLineWidth() const {
  // Four half widths times 0.5 make the mean full thickness: half widths of 1 give 4 * 0.5 = 2.
  return (upper.halfWidth + lower.halfWidth + left.halfWidth + right.halfWidth) * 0.5f;
}

bool CRuledFrameShape::IsValid() const {
  const float width = rect.right - rect.left;
  const float height = rect.top - rect.bottom;
  // An upper ruling with half width 2 needs a width of at least 3.
  return width >= 2.0f * upper.halfWidth - 1.0f && width >= 2.0f * lower.halfWidth - 1.0f &&
         height >= 2.0f * left.halfWidth - 1.0f && height >= 2.0f * right.halfWidth - 1.0f;
}

int32_t CRuledFrameShape::GetLevel() {
  if (level < 0) level = 0;
  return level;
}
